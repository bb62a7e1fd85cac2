/*
 * Checks how work crosses from worker threads to the main thread, first through the dispatcher's
 * queue and then through the web request bridge built for the same purpose. A worker only hands
 * work over; the app's ticks, driven here by the test body, run it. Both tests therefore hold back
 * the first tick until they have checked that nothing has run yet. The bridge test then lets the
 * worker block on its task while the main thread ticks the reply in.
 */
#include "online/cloud/CloudFixture.h"
#include "online/cloud/MainThreadDispatcher.h"
#include "online/cloud/WebRequestMessageHandler.h"

#include <atomic>
#include <stdexcept>
#include <thread>

namespace Pellucor {
namespace {

using Testing::CloudTest;

TEST_F(CloudTest, AnActionQueuedOnAnotherThreadRunsOnTheMainThreadInTheNextDrain)
{
    auto& dispatcher = MainThreadDispatcher::Initialize(*app);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> queued = false;
    std::thread::id ranOn;
    // Needs no lock: the worker only queues the lambdas that write here, and it is joined before
    // the tick that runs them.
    std::vector<std::string> order;
    std::thread worker([&] {
        dispatcher.Enqueue([&] {
            ranOn = std::this_thread::get_id();
            order.push_back("worker's");
            dispatcher.Enqueue([&] { order.push_back("added while draining"); });
        });
        dispatcher.Enqueue({}); // ignored
        queued = true;
    });
    worker.join();
    ASSERT_TRUE(queued);
    EXPECT_TRUE(order.empty()) << "nothing runs on the worker";
    dispatcher.Enqueue([] { throw std::runtime_error("boom"); });
    dispatcher.Enqueue([&] { order.push_back("after the failing one"); });
    app->Tick(1.0 / 60.0);
    EXPECT_EQ(mainThread, ranOn);
    // First in, first out; what a running action adds joins the end of this same drain.
    EXPECT_EQ((std::vector<std::string>{"worker's", "after the failing one", "added while draining"}), order);
    // Three are counted: the worker's action, the throwing one and the one after it. The empty
    // action never counts, and the nested one joins after the count is taken.
    EXPECT_TRUE(app->Log().Contains("[Dispatcher] Processing 3 action(s)"));
    EXPECT_TRUE(app->Log().Contains("Exception in MainThreadDispatcher: boom"));
}

TEST_F(CloudTest, TheBridgeStartsAWorkersRequestOnTheMainThreadAndHandsTheReplyBack)
{
    http->handler = [](const HttpRequest& request) {
        return MemoryHttp::Reply(201, "echo " + request.body, {{"X-Reply", "yes"}});
    };
    auto& bridge = app->EnsureService<WebRequestMessageHandler>();
    std::atomic<bool> started = false;
    HttpResponse seen;
    std::thread worker([&] {
        HttpRequest request{
            "POST", "https://cloud.test/", {{"Accept", "a"}, {"X-Two", "1"}, {"x-two", "2"}}, "body"};
        auto task = bridge.SendAsync(std::move(request));
        started = true;
        task->Wait(); // the main thread answers meanwhile
        if (task->Succeeded())
            seen = task->Value();
    });
    // Spins without ticking, so the request cannot start before the check below.
    while (!started)
        std::this_thread::yield();
    EXPECT_TRUE(http->Requests().empty()) << "not started on the worker";
    ASSERT_TRUE(app->RunUntil([&] { return !http->Requests().empty(); }, 1));
    ASSERT_TRUE(app->RunUntil([&] { return http->Open() == 0; }, 1));
    // Joining before the ticks above would deadlock, since the worker sits in Wait() until they
    // deliver the reply.
    worker.join();
    EXPECT_EQ(201, seen.status);
    EXPECT_EQ("echo body", seen.body);
    EXPECT_EQ("yes", seen.Header("x-reply"));
    const auto& sent = http->Requests().at(0);
    // Three headers went in: X-Two and x-two differ only in case, so they merge under the first
    // spelling.
    ASSERT_EQ(2u, sent.headers.size()) << "two values of one header travel as one";
    EXPECT_EQ("X-Two", sent.headers[1].name);
    EXPECT_EQ("1,2", sent.headers[1].value);

    // A transport failure is a reply without a status; a cancel ends the task and the request.
    http->handler = [](const HttpRequest&) { return MemoryHttp::Later(); };
    auto cancelled = bridge.SendAsync({"GET", "https://cloud.test/held"});
    // Lets the held request start, so that the cancel has an open one to end.
    app->Tick(1.0 / 60.0);
    bridge.Cancel(cancelled);
    EXPECT_EQ(CloudTask<HttpResponse>::Status::Cancelled, cancelled->State());
    EXPECT_EQ(1, http->Cancelled());
    EXPECT_FALSE(http->Answer(1, {200, "late"})) << "the request is gone";
    EXPECT_FALSE(cancelled->Complete({})) << "a task ends once";

    http->handler = [](const HttpRequest&) { return MemoryHttp::Failure("connection refused"); };
    auto refused = bridge.SendAsync({"GET", "https://cloud.test/"});
    ASSERT_TRUE(app->RunUntil([&] { return refused->Done(); }, 1));
    // Success here means only that a reply object arrived; callers must still check for status 0
    // and read the error.
    ASSERT_TRUE(refused->Succeeded());
    EXPECT_EQ(0, refused->Value().status);
    EXPECT_EQ("connection refused", refused->Value().error);
}

} // namespace
} // namespace Pellucor
