#include "engines/charclass.h"

#include <string>

#include <locale.h>
#include <wctype.h>

namespace
{
locale_t Utf8Locale()
{
    // Made once and kept for the whole run; the C locale is the fallback when C.UTF-8 is missing.
    static const locale_t locale = []
    {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return made ? made : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }();
    return locale;
}

wint_t Wide(wxUniChar ch)
{
    return static_cast<wint_t>(ch.GetValue());
}
} // namespace

bool wxTTSIsAlpha(wxUniChar ch)
{
    const auto value = ch.GetValue();
    if (value < 0x80)
        return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z');
    return iswalpha_l(Wide(ch), Utf8Locale()) != 0;
}

bool wxTTSIsDigit(wxUniChar ch)
{
    const auto value = ch.GetValue();
    return value >= '0' && value <= '9';
}

bool wxTTSIsAlnum(wxUniChar ch)
{
    const auto value = ch.GetValue();
    if (value < 0x80)
        return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
               (value >= '0' && value <= '9');
    return iswalnum_l(Wide(ch), Utf8Locale()) != 0;
}

namespace
{
wchar_t Lower(wchar_t ch)
{
    if (ch < 0x80)
        return (ch >= 'A' && ch <= 'Z') ? ch + 32 : ch;
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), Utf8Locale()));
}
} // namespace

wxString wxTTSToLower(const wxString& text)
{
    wxString lower;
    wxTTSToLower(text.wc_str(), text.length(), lower);
    return lower;
}

void wxTTSToLower(const wxChar* text, size_t length, wxString& lower)
{
    // Words are short: they are lowered in a buffer on the stack and stored in one go.
    wchar_t small[64];
    std::wstring large;
    wchar_t* out = small;
    if (length > sizeof small / sizeof small[0])
    {
        large.resize(length);
        out = &large[0];
    }
    for (size_t i = 0; i < length; ++i)
        out[i] = Lower(text[i]);
    lower.assign(out, length);
}
