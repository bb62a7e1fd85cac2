/*
 * Carries HTTP requests made on any thread over to the main thread and turns each reply into the
 * completion of a shared task. SendAsync queues Start, which hands the request to Http and files
 * its ticket in started_; the reply or Abort takes that entry out again. The map needs no lock
 * because it is kept to the main thread.
 */
#include "online/cloud/WebRequestMessageHandler.h"

#include "online/cloud/MainThreadDispatcher.h"

#include <algorithm>

namespace Pellucor {

WebRequestMessageHandler::WebRequestMessageHandler(App& app)
    : dispatcher_(MainThreadDispatcher::Initialize(app)), http_(app.Service<Http>())
{}

std::vector<HttpHeader> WebRequestMessageHandler::MergeHeaders(const std::vector<HttpHeader>& headers)
{
    std::vector<HttpHeader> merged;
    for (const auto& header : headers) {
        // Order is kept: "Accept: a", "X: 1", "accept: b" become "Accept: a,b" and "X: 1".
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const HttpHeader& m) { return SameHeaderName(m.name, header.name); });
        if (it == merged.end())
            merged.push_back(header);
        else
            it->value += "," + header.value;
    }
    return merged;
}

WebRequestMessageHandler::Task WebRequestMessageHandler::SendAsync(HttpRequest request)
{
    auto task = std::make_shared<CloudTask<HttpResponse>>();
    dispatcher_.Enqueue(
        [this, task, request = std::move(request)]() mutable { Start(task, std::move(request)); });
    return task;
}

void WebRequestMessageHandler::Start(const Task& task, HttpRequest request)
{
    if (task->Done()) // cancelled before it could start
        return;
    if (!http_) {
        HttpResponse none;
        none.error = "no web on this peer";
        task->Complete(std::move(none));
        return;
    }
    request.headers = MergeHeaders(request.headers);
    std::weak_ptr<CloudTask<HttpResponse>> weak = task;
    const CloudTask<HttpResponse>* key = task.get();
    // The ticket number exists only once Send returns, after the callback was built, so both share
    // this holder.
    auto ticket = std::make_shared<Http::Ticket>(0);
    *ticket = http_->Send(std::move(request), [this, weak, key, ticket](const HttpResponse& response) {
        // A task dropped unfinished may share its address with a newer one: erase only our own entry.
        if (auto it = started_.find(key); it != started_.end() && it->second == *ticket)
            started_.erase(it);
        // The callback holds the task weakly: a caller that let go of its task gets no completion.
        if (auto task = weak.lock())
            task->Complete(response);
    });
    started_[key] = *ticket;
}

void WebRequestMessageHandler::Cancel(const Task& task)
{
    if (!task)
        return;
    if (dispatcher_.OnMainThread())
        Abort(task);
    else
        dispatcher_.Enqueue([this, task] { Abort(task); });
}

void WebRequestMessageHandler::Abort(const Task& task)
{
    auto it = started_.find(task.get());
    if (it != started_.end()) {
        http_->Cancel(it->second);
        started_.erase(it);
    }
    // This also covers a request still waiting in the queue: Start then finds the task done and
    // sends nothing.
    task->Cancel();
}

} // namespace Pellucor
