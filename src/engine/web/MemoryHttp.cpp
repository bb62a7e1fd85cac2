/*
 * Plays the web from memory: Send asks the handler at once and queues the request, and EarlyUpdate
 * delivers its reply or time-out. Tickets identify requests for Cancel, while positions in
 * requests_ identify them for Answer and set the delivery order. Cancel looks in delivering_ as
 * well as pending_, since a callback may cancel another request of the same batch.
 */
#include "engine/web/MemoryHttp.h"

#include <algorithm>
#include <utility>

namespace Pellucor {

MemoryHttp::Outcome MemoryHttp::Reply(int status, std::string body, std::vector<HttpHeader> headers)
{
    Outcome outcome;
    outcome.response.status = status;
    outcome.response.body = std::move(body);
    outcome.response.headers = std::move(headers);
    return outcome;
}

MemoryHttp::Outcome MemoryHttp::Failure(std::string error)
{
    Outcome outcome;
    outcome.response.error = std::move(error);
    return outcome;
}

MemoryHttp::Outcome MemoryHttp::NoAnswer()
{
    return {Outcome::Kind::NoAnswer, {}};
}

MemoryHttp::Outcome MemoryHttp::Later()
{
    return {Outcome::Kind::Later, {}};
}

MemoryHttp& MemoryHttp::Install(App& app)
{
    auto service = std::make_unique<MemoryHttp>(app);
    auto& ref = *service;
    app.AddService<Http>(std::move(service));
    return ref;
}

MemoryHttp::MemoryHttp(App& app, Handler handler) : handler(std::move(handler)), app_(app)
{}

Http::Ticket MemoryHttp::Send(HttpRequest request, Done done)
{
    const double now = app_.Time().realTime;
    Pending pending;
    pending.ticket = nextTicket_++;
    // This is the position the request takes in requests_ when it is pushed below, and the number
    // Answer expects.
    pending.index = requests_.size();
    pending.done = std::move(done);
    pending.timeoutAt = now + std::max(0.0, request.timeoutSeconds);
    requests_.push_back(std::move(request));

    const Outcome outcome = handler ? handler(requests_.back()) : Reply(404, "Not Found");
    // NoAnswer and Later both leave dueAt unset, so Answer can still reply to either until the
    // time-out.
    if (outcome.kind == Outcome::Kind::Reply) {
        pending.response = outcome.response;
        pending.dueAt = now + std::max(0.0, delaySeconds);
    }
    const Ticket ticket = pending.ticket;
    pending_.push_back(std::move(pending));
    return ticket;
}

void MemoryHttp::Cancel(Ticket ticket)
{
    for (auto& delivering : delivering_)
        if (delivering.ticket == ticket && delivering.done) {
            delivering.done = nullptr; // due in this frame, but not delivered yet
            ++cancelled_;
            return;
        }
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.ticket == ticket; });
    if (it == pending_.end())
        return;
    pending_.erase(it);
    ++cancelled_;
}

bool MemoryHttp::Answer(std::size_t requestIndex, HttpResponse response)
{
    // A request that already has a reply due is passed over, so the first answer stands; a
    // finished, cancelled or unknown index gives false.
    for (auto& pending : pending_)
        if (pending.index == requestIndex && !pending.dueAt) {
            pending.response = std::move(response);
            pending.dueAt = app_.Time().realTime + std::max(0.0, delaySeconds);
            return true;
        }
    return false;
}

void MemoryHttp::EarlyUpdate()
{
    const double now = app_.Time().realTime;
    // Take what is due first: a handler may send again, and its request waits for a later frame.
    std::vector<Pending>& due = delivering_;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // holdReplies keeps back replies but not time-outs. With a time-out at 20 and a reply due
        // at 19.9, a frame at 20.5 delivers the reply, or the time-out if replies are held; a
        // reply due at 20.2 loses to the time-out.
        const bool replied = it->dueAt && *it->dueAt <= now + 1e-9 && !holdReplies;
        // A reply due no later than the time-out wins; otherwise the request times out.
        const bool timedOut = now + 1e-9 >= it->timeoutAt && !(replied && *it->dueAt <= it->timeoutAt);
        if (!replied && !timedOut) {
            ++it;
            continue;
        }
        if (timedOut) {
            it->response = HttpResponse{};
            it->response->error = "timed out";
            it->response->timedOut = true;
        }
        due.push_back(std::move(*it));
        it = pending_.erase(it);
    }
    // Callbacks of one batch run in the order the requests were sent, whatever their due times.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.index < b.index; });
    // Each done is emptied before it runs, so a callback that cancels its own ticket finds nothing
    // to cancel and cancelled_ does not count it. One cancelled earlier in the batch is already
    // empty and is skipped.
    for (std::size_t i = 0; i < due.size(); ++i)
        if (auto done = std::exchange(due[i].done, nullptr))
            done(*due[i].response);
    due.clear();
}

} // namespace Pellucor
