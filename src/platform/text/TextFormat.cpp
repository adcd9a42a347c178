/*
 * Combines formats field by field. Two tuples of member pointers split the fields of TextFormat
 * into character and paragraph ones, and the operations walk one or both of them, so a field
 * missing from both would be skipped by merged(), common() and the two part functions.
 */
#include "platform/text/TextFormat.h"

#include <tuple>

namespace platform {

namespace {

// A new field belongs in exactly one of the two tuples.
constexpr auto characterFields =
    std::make_tuple(&TextFormat::font, &TextFormat::size, &TextFormat::color, &TextFormat::bold,
                    &TextFormat::italic, &TextFormat::underline, &TextFormat::letterSpacing);
constexpr auto paragraphFields =
    std::make_tuple(&TextFormat::align, &TextFormat::leading, &TextFormat::leftMargin,
                    &TextFormat::rightMargin, &TextFormat::indent, &TextFormat::blockIndent);

// Calls f(member) for each field of the group.
template <class Fields, class F> void forEach(const Fields& fields, F&& f)
{
    std::apply([&](auto... member) { (f(member), ...); }, fields);
}

template <class F> void forEachField(F&& f)
{
    forEach(characterFields, f);
    forEach(paragraphFields, f);
}

} // namespace

// With all fields set, the format can serve as a base: merged() with any overlay stays complete.
TextFormat TextFormat::defaults()
{
    TextFormat format;
    format.font = QStringLiteral("Noto Sans CJK SC");
    format.size = 12;
    format.color = 0x000000;
    format.bold = false;
    format.italic = false;
    format.underline = false;
    format.align = Align::Left;
    format.leading = 0;
    format.letterSpacing = 0;
    format.leftMargin = 0;
    format.rightMargin = 0;
    format.indent = 0;
    format.blockIndent = 0;
    return format;
}

// An unset overlay field keeps the old value, so an overlay cannot clear a field.
TextFormat TextFormat::merged(const TextFormat& overlay) const
{
    TextFormat result = *this;
    forEachField([&](auto member) {
        if (overlay.*member)
            result.*member = overlay.*member;
    });
    return result;
}

// An unset field and a set one differ: sizes 12 and 14, or 12 and unset, both leave size unset.
TextFormat TextFormat::common(const TextFormat& other) const
{
    TextFormat result;
    forEachField([&](auto member) {
        if (this->*member == other.*member)
            result.*member = this->*member;
    });
    return result;
}

TextFormat TextFormat::paragraphPart() const
{
    TextFormat result;
    forEach(paragraphFields, [&](auto member) { result.*member = this->*member; });
    return result;
}

TextFormat TextFormat::characterPart() const
{
    TextFormat result;
    forEach(characterFields, [&](auto member) { result.*member = this->*member; });
    return result;
}

} // namespace platform
