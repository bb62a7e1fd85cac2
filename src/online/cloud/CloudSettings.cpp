/*
 * Fills the region into service address templates and reads the ping port from its configured
 * text.
 */
#include "online/cloud/CloudSettings.h"

#include <charconv>

namespace Pellucor {

std::string CloudSettings::ForRegion(std::string urlTemplate, const std::string& region)
{
    static constexpr std::string_view kMark = "{region}";
    // The search resumes after the inserted text, so replaced parts are not scanned again.
    for (auto at = urlTemplate.find(kMark); at != std::string::npos;
         at = urlTemplate.find(kMark, at + region.size()))
        urlTemplate.replace(at, kMark.size(), region);
    return urlTemplate;
}

std::uint16_t CloudSettings::PingPort(const ConfigResource& config)
{
    const std::string text = config.Get(kPingPort);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "7770x", "0" and "65536" all give 7770.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        return 7770;
    return static_cast<std::uint16_t>(value);
}

} // namespace Pellucor
