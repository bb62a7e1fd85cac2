#pragma once

#include "engine/web/Http.h"
#include "online/cloud/CloudTask.h"

#include <map>

namespace Pellucor {

class MainThreadDispatcher;

/// The bridge from the cloud clients to the App's `Http`: a request made on any thread is started on
/// the main thread through the dispatcher, and its outcome comes back as a task. The reply is mapped
/// as it came: status (0 when none came, with the transport's error), headers and body; what counts as
/// an error is the caller's business.
///
/// One per App (`app.EnsureService<WebRequestMessageHandler>()`), so a reply never outlives it.
class WebRequestMessageHandler : public AppService
{
public:
    using Task = CloudTaskPtr<HttpResponse>;

    /// Takes the App's dispatcher (made if missing) and its `Http`; without one, every request fails.
    explicit WebRequestMessageHandler(App& app);

    /// Callable from any thread; returns at once. Headers of one name are sent as one, their values
    /// joined by ",".
    Task SendAsync(HttpRequest request);
    /// Callable from any thread: the request is aborted on the main thread and the task ends
    /// cancelled, unless it has completed already.
    void Cancel(const Task& task);

    /// Headers of one name (compared without case) merged into the first, values joined by ",".
    static std::vector<HttpHeader> MergeHeaders(const std::vector<HttpHeader>& headers);

private:
    void Start(const Task& task, HttpRequest request);
    void Abort(const Task& task);

    MainThreadDispatcher& dispatcher_;
    Http* http_;
    /// Requests started and not finished, by task; main thread only.
    std::map<const CloudTask<HttpResponse>*, Http::Ticket> started_;
};

} // namespace Pellucor
