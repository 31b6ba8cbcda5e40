#pragma once

#include "graph/PlyBytes.h"
#include "graph/PlyHeader.h"
#include "graph/PlyInstance.h"
#include "graph/ProblemList.h"

#include <cstdint>
#include <cstring>
#include <string>

// The values of a binary body, packed with their types' sizes in the byte order
// `kBigEndian` says.

template <typename Unsigned, bool kBigEndian> Unsigned LoadPlyUnsigned(const unsigned char* p) {
    Unsigned value;
    std::memcpy(&value, p, sizeof value);
    constexpr bool kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
    if constexpr (kBigEndian != kHostBigEndian && sizeof value == 2) {
        value = __builtin_bswap16(value);
    } else if constexpr (kBigEndian != kHostBigEndian && sizeof value == 4) {
        value = __builtin_bswap32(value);
    } else if constexpr (kBigEndian != kHostBigEndian && sizeof value == 8) {
        value = __builtin_bswap64(value);
    }
    return value;
}

// The value of `type` whose bytes begin at `p`.
template <bool kBigEndian>
[[gnu::always_inline]] inline double DecodePlyValue(PlyType type, const unsigned char* p) {
    switch (type) {
    case PlyType::Int8:
        return static_cast<std::int8_t>(p[0]);
    case PlyType::UInt8:
        return p[0];
    case PlyType::Int16:
        return static_cast<std::int16_t>(LoadPlyUnsigned<std::uint16_t, kBigEndian>(p));
    case PlyType::UInt16:
        return LoadPlyUnsigned<std::uint16_t, kBigEndian>(p);
    case PlyType::Int32:
        return static_cast<std::int32_t>(LoadPlyUnsigned<std::uint32_t, kBigEndian>(p));
    case PlyType::UInt32:
        return LoadPlyUnsigned<std::uint32_t, kBigEndian>(p);
    case PlyType::Float32: {
        const std::uint32_t bits = LoadPlyUnsigned<std::uint32_t, kBigEndian>(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case PlyType::Float64: {
        const std::uint64_t bits = LoadPlyUnsigned<std::uint64_t, kBigEndian>(p);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
    return 0;
}

// A Source of values for ReadPlyInstance (graph/PlyInstance.h) over a stretch of a binary
// body. Its problems name the byte offset of the value last read. Running out of bytes
// notes no problem: the walk over the body has found where everything ends, so only a
// file that changed since, or a failed read, can make it run out.
template <bool kBigEndian> class PlyBinaryValues {
  public:
    PlyPlace place;

    // With `counts`, every list's count must be counts[its property's index]: the layout
    // that the reading follows was guessed from them.
    PlyBinaryValues(PlyBytes& bytes, const std::string& shown, ProblemList& problems,
                    const double* counts = nullptr)
        : bytes_(bytes), shown_(shown), problems_(problems), counts_(counts) {}

    bool Value(const PlyProperty& property, double& value) { return Read(property.type, value); }
    bool Count(const PlyProperty& property, double& value) {
        if (!Read(property.countType, value)) {
            return false;
        }
        refuted_ =
            counts_ != nullptr && value != counts_[&property - place.element->properties.data()];
        return !refuted_;
    }
    // A list's count was not the one the layout was guessed from.
    bool Refuted() const { return refuted_; }
    bool Item(const PlyProperty& property, double& value) { return Read(property.type, value); }
    bool SkipValue(const PlyProperty& property) { return bytes_.Skip(PlyTypeBytes(property.type)); }
    bool SkipItems(const PlyProperty& property, std::uint64_t count) {
        const std::uint64_t size = PlyTypeBytes(property.type);
        return count <= UINT64_MAX / size && bytes_.Skip(count * size);
    }
    void Problem(const std::string& reason) {
        problems_.Add(shown_, valueAt_, place.Name() + ": " + reason);
    }

  private:
    bool Read(PlyType type, double& value) {
        const std::size_t size = PlyTypeBytes(type);
        if (!bytes_.Have(size)) {
            return false;
        }
        valueAt_ = bytes_.Offset();
        value = DecodePlyValue<kBigEndian>(type, bytes_.Here());
        bytes_.Advance(size);
        return true;
    }

    PlyBytes& bytes_;
    const std::string& shown_;
    ProblemList& problems_;
    const double* counts_;
    std::uint64_t valueAt_ = 0;
    bool refuted_ = false;
};

// A Quick source (graph/PlyInstance.h) over a stretch of a binary body.
template <bool kBigEndian> struct PlyBinaryQuick {
    PlyBytes& bytes;

    bool Value(PlyType type, double& value) {
        const std::size_t size = PlyTypeBytes(type);
        if (!bytes.Have(size)) {
            return false;
        }
        value = DecodePlyValue<kBigEndian>(type, bytes.Here());
        bytes.Advance(size);
        return true;
    }
    bool Skip(PlyType type) { return bytes.Skip(PlyTypeBytes(type)); }
    bool Ended() const { return true; }
};
