/*
 * Reads the blank-parted fields of a statement through FieldCursor: exact words, unsigned integers
 * and numbers. Numbers try ReadPlainDouble first and fall back to strtod. A bad coordinate is
 * shown escaped in a problem message.
 */
#include "graph/TextFields.h"

#include "graph/RecordParser.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kShownBytes = 32;

} // namespace

// A word that does not match leaves the cursor where it was, so the caller can try another word.
bool FieldCursor::Take(std::string_view word) {
    const char* before = p;
    if (Field() == word) {
        return true;
    }
    p = before;
    return false;
}

bool FieldCursor::Unsigned(std::uint64_t& value) {
    SkipBlanks();
    const char* q = p;
    // Digits that something other than a blank or the end follows, as in "12a", fail and leave the
    // cursor unmoved.
    if (ReadDigits(q, end, value, UINT64_MAX) == 0 || !EndsField(q)) {
        return false;
    }
    p = q;
    return true;
}

NumberField ReadNumberField(FieldCursor& fields, double& value, std::string_view& field) {
    fields.SkipBlanks();
    const char* first = fields.p;
    if (first == fields.end) {
        field = std::string_view();
        return NumberField::Missing;
    }
    // Plain decimals, nearly all numbers, take the fast way; strtod reads the rest where
    // they lie: the field ends at a blank or at the NUL behind the statement.
    const char* q = first;
    if (ReadPlainDouble(q, fields.end, value) && fields.EndsField(q)) {
        fields.p = q;
    } else {
        field = fields.Field();
        char* last = nullptr;
        value = std::strtod(first, &last);
        // strtod must stop exactly where the field ends: for "1.5x" it stops after "1.5", short of
        // the field's end, so the field counts as not a number.
        if (last != fields.p) {
            return NumberField::NotANumber;
        }
    }
    if (std::isfinite(value)) {
        return NumberField::Read;
    }
    // An infinity or NaN read by strtod, such as "inf" or "1e999", is kept as written for the
    // message.
    field = std::string_view(first, static_cast<std::size_t>(fields.p - first));
    return NumberField::NotFinite;
}

std::string Shown(std::string_view field) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : field.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII stays; any other byte becomes \x and two hex digits, a tab as \x09, so
        // no control byte reaches the terminal.
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    if (field.size() > kShownBytes) {
        shown += "...";
    }
    return shown;
}

std::string CoordinateProblem(NumberField outcome, std::string_view field) {
    return "coordinate '" + Shown(field) + "' " +
           (outcome == NumberField::NotFinite ? "is not finite" : "is not a number");
}
