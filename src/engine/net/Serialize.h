#pragma once

#include <QString>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Pellucor::Net {

/// Writes the match's wire forms, little-endian:
///   packed integer   unsigned LEB128; signed values zig-zag first
///   bool             one byte, 0 or 1
///   float            4 bytes IEEE 754
///   vector           three floats x, y, z
///   string           presence byte (1 = a string follows), then u32 length in UTF-16 code units,
///                    then the code units (2 bytes each); `RawString` omits the presence byte
///   object reference u64, 8 bytes
///   array            presence byte, i32 count, the elements
class Writer
{
public:
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void U32(std::uint32_t v) { Fixed(v); }
    void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v) { Fixed(v); }
    void Float(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Fixed(bits);
    }
    void Vec3(const glm::vec3& v)
    {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Quat(const glm::quat& q)
    {
        Float(q.x);
        Float(q.y);
        Float(q.z);
        Float(q.w);
    }
    void Packed(std::uint64_t v)
    {
        do {
            std::uint8_t byte = v & 0x7f;
            v >>= 7;
            if (v)
                byte |= 0x80;
            U8(byte);
        } while (v);
    }
    void PackedSigned(std::int64_t v)
    {
        Packed((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void RawString(const QString& s)
    {
        U32(static_cast<std::uint32_t>(s.size()));
        for (QChar c : s) {
            const std::uint16_t unit = c.unicode();
            U8(unit & 0xff);
            U8(unit >> 8);
        }
    }
    void String(const std::optional<QString>& s)
    {
        Bool(s.has_value());
        if (s)
            RawString(*s);
    }
    /// A length-prefixed blob (packed length).
    void Blob(std::span<const std::uint8_t> data)
    {
        Packed(data.size());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    /// UTF-8 text with a packed length: the network layer's own names, not game payloads.
    void Utf8(const std::string& s)
    {
        Packed(s.size());
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

private:
    template <class T>
    void Fixed(T v)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

/// Reads what Writer writes. Every read is bounds-checked: once a read fails the reader is
/// spoiled and every later read fails too, so a decoder checks `Ok()` once at the end.
/// A float that is not finite spoils it as well: nothing downstream ever sees NaN or infinity.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == data_.size(); }
    std::size_t Remaining() const { return ok_ ? data_.size() - pos_ : 0; }
    void Fail() { ok_ = false; }

    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return data_[pos_++];
    }
    bool Bool()
    {
        const std::uint8_t v = U8();
        if (v > 1)
            Fail();
        return v == 1;
    }
    std::uint32_t U32() { return Fixed<std::uint32_t>(); }
    std::int32_t I32() { return static_cast<std::int32_t>(Fixed<std::uint32_t>()); }
    std::uint64_t U64() { return Fixed<std::uint64_t>(); }
    float Float()
    {
        const std::uint32_t bits = Fixed<std::uint32_t>();
        float v;
        std::memcpy(&v, &bits, 4);
        if (!std::isfinite(v)) {
            Fail();
            return 0;
        }
        return v;
    }
    glm::vec3 Vec3()
    {
        const float x = Float();
        const float y = Float();
        const float z = Float();
        return {x, y, z};
    }
    glm::quat Quat()
    {
        const float x = Float();
        const float y = Float();
        const float z = Float();
        const float w = Float();
        return glm::quat(w, x, y, z);
    }
    std::uint64_t Packed()
    {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = U8();
            if (!ok_)
                return 0;
            v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return v;
        }
        Fail();
        return 0;
    }
    std::int64_t PackedSigned()
    {
        const std::uint64_t z = Packed();
        return static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1));
    }
    /// A packed integer that must fit in 32 signed bits.
    std::int32_t PackedInt32()
    {
        const std::int64_t v = PackedSigned();
        if (v < INT32_MIN || v > INT32_MAX)
            Fail();
        return ok_ ? static_cast<std::int32_t>(v) : 0;
    }
    QString RawString()
    {
        const std::uint32_t units = U32();
        // The length is checked against what is left before anything is allocated.
        if (!ok_ || units > Remaining() / 2) {
            Fail();
            return {};
        }
        QString s(static_cast<qsizetype>(units), Qt::Uninitialized);
        for (std::uint32_t i = 0; i < units; ++i) {
            const std::uint16_t lo = data_[pos_++];
            const std::uint16_t hi = data_[pos_++];
            s[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        return s;
    }
    std::optional<QString> String()
    {
        if (!Bool())
            return std::nullopt;
        return RawString();
    }
    std::span<const std::uint8_t> Blob()
    {
        const std::uint64_t size = Packed();
        if (!ok_ || size > Remaining()) {
            Fail();
            return {};
        }
        auto view = data_.subspan(pos_, static_cast<std::size_t>(size));
        pos_ += static_cast<std::size_t>(size);
        return view;
    }
    std::string Utf8()
    {
        auto view = Blob();
        return std::string(view.begin(), view.end());
    }
    /// The rest of the message, unread.
    std::span<const std::uint8_t> Rest()
    {
        if (!ok_)
            return {};
        auto view = data_.subspan(pos_);
        pos_ = data_.size();
        return view;
    }

private:
    bool Need(std::size_t n)
    {
        if (!ok_ || data_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    template <class T>
    T Fixed()
    {
        if (!Need(sizeof(T)))
            return 0;
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<T>(data_[pos_++]) << (8 * i);
        return v;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Typed payload fields. A game type joins in by declaring Write(Writer&, const T&) and
// Read(Reader&, T&) in its own namespace.
inline void Write(Writer& w, bool v)
{
    w.Bool(v);
}
inline void Read(Reader& r, bool& v)
{
    v = r.Bool();
}
inline void Write(Writer& w, std::int32_t v)
{
    w.PackedSigned(v);
}
inline void Read(Reader& r, std::int32_t& v)
{
    v = r.PackedInt32();
}
inline void Write(Writer& w, std::uint32_t v)
{
    w.Packed(v);
}
inline void Read(Reader& r, std::uint32_t& v)
{
    const std::uint64_t wide = r.Packed();
    if (wide > UINT32_MAX)
        r.Fail();
    v = static_cast<std::uint32_t>(wide);
}
inline void Write(Writer& w, std::uint64_t v)
{
    w.Packed(v);
}
inline void Read(Reader& r, std::uint64_t& v)
{
    v = r.Packed();
}
inline void Write(Writer& w, float v)
{
    w.Float(v);
}
inline void Read(Reader& r, float& v)
{
    v = r.Float();
}
inline void Write(Writer& w, const glm::vec3& v)
{
    w.Vec3(v);
}
inline void Read(Reader& r, glm::vec3& v)
{
    v = r.Vec3();
}
inline void Write(Writer& w, const glm::quat& v)
{
    w.Quat(v);
}
inline void Read(Reader& r, glm::quat& v)
{
    v = r.Quat();
}
/// A string parameter is nullable on the wire; a null string arrives as an empty one.
inline void Write(Writer& w, const QString& v)
{
    w.String(v.isNull() ? std::nullopt : std::optional<QString>(v));
}
inline void Read(Reader& r, QString& v)
{
    v = r.String().value_or(QString());
}

/// A reference to a networked object: its id, 8 bytes on the wire.
struct ObjectRef
{
    std::uint64_t id = 0;
    bool operator==(const ObjectRef&) const = default;
};
inline void Write(Writer& w, ObjectRef v)
{
    w.U64(v.id);
}
inline void Read(Reader& r, ObjectRef& v)
{
    v.id = r.U64();
}

/// An array parameter: presence byte, i32 count, elements. A count beyond what the message
/// can hold spoils the reader before any allocation.
template <class T>
void Write(Writer& w, const std::optional<std::vector<T>>& v)
{
    w.Bool(v.has_value());
    if (!v)
        return;
    w.I32(static_cast<std::int32_t>(v->size()));
    for (const auto& e : *v)
        Write(w, e);
}
template <class T>
void Read(Reader& r, std::optional<std::vector<T>>& v)
{
    if (!r.Bool()) {
        v.reset();
        return;
    }
    const std::int32_t count = r.I32();
    if (!r.Ok() || count < 0 || static_cast<std::size_t>(count) > r.Remaining()) {
        r.Fail();
        return;
    }
    std::vector<T> items(static_cast<std::size_t>(count));
    for (auto& e : items)
        Read(r, e);
    if (r.Ok())
        v = std::move(items);
}

} // namespace Pellucor::Net
