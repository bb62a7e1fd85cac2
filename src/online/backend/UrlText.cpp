/*
 * Turns text and form fields into percent-encoded form and back, byte by byte. The form functions
 * build on the two text functions: fields are encoded before they are joined, and split before
 * they are decoded, so an '&' or '=' inside a value survives the round trip.
 */
#include "online/backend/UrlText.h"

namespace Pellucor {
namespace {
bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}
// Takes either case, so 'b' and 'B' both give 11; -1 marks a character that is not a hex digit.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string PercentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be signed, and a byte above 0x7F would then give a negative index
        // below. As unsigned, 0xE9 splits into 14 and 9 and is written "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            // Both digits must lie inside the text: "%41" becomes 4 * 16 + 1 = 65, 'A', while a
            // trailing "%4" is copied unchanged.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string EncodeForm(const Form& form)
{
    std::string out;
    for (const auto& field : form) {
        // The first field always leaves at least '=' in `out`, so this test holds even when its
        // name and value are empty.
        if (!out.empty())
            out += '&';
        out += PercentEncode(field.name);
        out += '=';
        out += PercentEncode(field.value);
    }
    return out;
}

std::map<std::string, std::string> DecodeForm(std::string_view text)
{
    std::map<std::string, std::string> out;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        // Only the first '=' splits: "a=1&&b=2=3&c" gives a as "1", b as "2=3" and c as an empty
        // value, and the empty pair is skipped.
        const auto eq = pair.find('=');
        const std::string name = PercentDecode(pair.substr(0, eq));
        out[name] = eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
    }
    return out;
}

} // namespace Pellucor
