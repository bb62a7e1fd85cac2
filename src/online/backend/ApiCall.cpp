#include "online/backend/ApiCall.h"

namespace Pellucor {

ApiResult ApiResult::From(ApiRequest request, HttpResponse response)
{
    ApiResult result;
    result.reply = JsonNode::Parse(response.body);
    result.request = std::move(request);
    result.response = std::move(response);
    return result;
}

} // namespace Pellucor
