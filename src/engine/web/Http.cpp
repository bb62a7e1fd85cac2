/*
 * Compares and looks up header names, and lets a routine wait for one request. The reply's
 * callback holds the exchange's State only weakly, so it does nothing once that state is gone.
 */
#include "engine/web/Http.h"

#include <algorithm>
#include <cctype>

namespace Pellucor {

bool SameHeaderName(const std::string& a, const std::string& b)
{
    // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string HttpResponse::Header(const std::string& name) const
{
    for (const auto& header : headers)
        if (SameHeaderName(header.name, name))
            return header.value;
    return {};
}

HttpExchange::HttpExchange(Http& http, HttpRequest request) : http_(http)
{
    std::weak_ptr<State> weak = state_;
    ticket_ = http_.Send(std::move(request), [weak](const HttpResponse& response) {
        if (auto state = weak.lock()) {
            state->response = response;
            state->done = true;
        }
    });
}

HttpExchange::~HttpExchange()
{
    if (!state_->done)
        http_.Cancel(ticket_);
}

WaitUntil HttpExchange::Reply() const
{
    // The wait holds its own share of the state, so its check stays valid even if the exchange
    // goes first.
    return WaitUntil{[state = state_] { return state->done; }};
}

} // namespace Pellucor
