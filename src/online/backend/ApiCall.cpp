/*
 * Bundles a finished request with its parsed reply, and picks the line a player reads when it
 * failed.
 */
#include "online/backend/ApiCall.h"

namespace Pellucor {

ApiResult ApiResult::From(ApiRequest request, HttpResponse response)
{
    ApiResult result;
    // Parsing must come before `response` is moved from below, since the body may be gone after
    // the move.
    result.reply = JsonNode::Parse(response.body);
    result.request = std::move(request);
    result.response = std::move(response);
    return result;
}

std::string ApiResult::PlayerMessage() const
{
    std::string message = Message();
    if (!message.empty())
        return message;
    // Tested before FromBackend, because a request that got no reply has no JSON object either and
    // would be called unreadable.
    if (ConnectionError())
        return "The game could not reach its servers. Please try again.";
    if (!FromBackend())
        return "The server sent a reply the game could not read. Please try again later.";
    return "Something went wrong (error " + std::to_string(Status()) + "). Please try again.";
}

} // namespace Pellucor
