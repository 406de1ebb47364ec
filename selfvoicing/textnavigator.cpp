/*
 * Finds where words, sentences and paragraphs start in a character source and copies their text.
 * Read ties it together: a Find method picks a position from the caret and direction, the matching
 * Get method takes the text from there, and the caret moves only when that gave some text. The
 * navigator keeps no position of its own, just a reference to the source, which has to outlive it.
 */
#include "selfvoicing/textnavigator.h"

#include <algorithm>

SyStringCharacterSource::SyStringCharacterSource(const wxString& text) : m_text(text.ToStdWstring())
{
}

wxChar SyStringCharacterSource::GetCharAt(long pos) const
{
    if (pos < 0 || pos >= GetLastPosition())
        return 0;
    return m_text[size_t(pos)];
}

bool SyTextNavigator::IsWhiteSpace(wxChar c)
{
    // A carriage return or no-break space is not in this set, so it counts as part of a word.
    return c == wxT(' ') || c == wxT('\n') || c == wxT('\t');
}

bool SyTextNavigator::IsSentenceEnd(wxChar c)
{
    return c == wxT('.') || c == wxT('!') || c == wxT('?');
}

namespace
{
bool IsLineFeed(wxChar c)
{
    return c == wxT('\n');
}
} // namespace

bool SyTextNavigator::IsBlank(long pos) const
{
    const wxChar c = GetCharAt(pos);
    return c == 0 || IsWhiteSpace(c);
}

// Stops on the zero at the last position, so blanks running to the end still give true; callers
// learn that nothing follows from the empty text read there.
bool SyTextNavigator::SkipWhiteSpace(long& pos) const
{
    const long last = GetLastPosition();
    while (pos <= last && GetCharAt(pos) != 0 && IsWhiteSpace(GetCharAt(pos)))
        ++pos;
    return pos <= last;
}

long SyTextNavigator::AfterNthBack(long pos, int count, bool (*test)(wxChar)) const
{
    for (long p = std::min(pos, GetLastPosition()); p >= 0; --p)
    {
        if (test(GetCharAt(p)) && --count == 0)
            return p + 1;
    }
    return -1;
}

long SyTextNavigator::AfterFirstForward(long pos, bool (*test)(wxChar)) const
{
    const long last = GetLastPosition();
    for (long p = std::max(pos, 0L); p <= last; ++p)
    {
        if (test(GetCharAt(p)))
            return p + 1;
    }
    return -1;
}

long SyTextNavigator::FindWord(long pos, int dir) const
{
    const long last = GetLastPosition();
    if (dir == 0)
    {
        if (pos > last)
            return -1;
        long p = std::max(pos, 0L);
        while (p <= last && IsBlank(p))
            ++p;
        if (p > last)
            return -1;
        while (p > 0 && !IsBlank(p - 1))
            --p;
        return p;
    }
    if (dir > 0)
    {
        if (pos > last)
            return -1;
        long p = std::max(pos, 0L);
        while (p <= last && !IsBlank(p))
            ++p;
        while (p <= last && IsBlank(p))
            ++p;
        return p <= last ? p : -1;
    }
    // Starting one before pos makes a word's own start lead to the previous word, but a position
    // inside a word lead to that word's start: in "one two", 4 gives 0 and 5 gives 4.
    long p = std::min(pos, last + 1) - 1;
    while (p >= 0 && IsBlank(p))
        --p;
    if (p < 0)
        return -1;
    while (p > 0 && !IsBlank(p - 1))
        --p;
    return p;
}

long SyTextNavigator::FindSentence(long pos, int dir) const
{
    const long last = GetLastPosition();
    if (dir > 0 && pos > last)
        return -1;
    // Going back, the first mark met closes the sentence before the caret's and the second closes
    // the one before that. In "A. B. C." from 6, the marks at 4 and 1 give 2, and skipping the
    // blank reaches B at 3.
    long result = dir > 0 ? AfterFirstForward(pos, IsSentenceEnd)
                          : AfterNthBack(pos, dir == 0 ? 1 : 2, IsSentenceEnd);
    // Too few marks behind means the first sentence, so going back from it gives 0 and reads it
    // again.
    if (result < 0)
        return dir > 0 ? -1 : 0;
    SkipWhiteSpace(result);
    return result > last ? -1 : result;
}

long SyTextNavigator::FindParagraph(long pos, int dir) const
{
    const long last = GetLastPosition();
    if (dir > 0)
    {
        if (pos > last)
            return -1;
        // Past the empty lines too, as a sentence's end is passed with its blanks: stopping on an
        // empty line would read the same paragraph again at the next press.
        long result = AfterFirstForward(pos, IsLineFeed);
        if (result < 0)
            return -1;
        SkipWhiteSpace(result);
        return result > last ? -1 : result;
    }
    const long current = std::max(AfterNthBack(pos, 1, IsLineFeed), 0L);
    if (dir == 0)
        return current;
    // The line before the paragraph read at the caret, past any empty lines between them: counting
    // back two line feeds would stop on an empty line and read the same paragraph for ever.
    long p = current;
    // From an empty line the paragraph read is the one below, so p goes down to it first. In
    // "One\n\nTwo" from 3, current is 4, p moves to 5, then back over both line feeds to 2, which
    // gives 0.
    SkipWhiteSpace(p);
    p = std::min(p, last) - 1;
    while (p >= 0 && IsBlank(p))
        --p;
    return p < 0 ? 0 : std::max(AfterNthBack(p, 1, IsLineFeed), 0L);
}

bool SyTextNavigator::GetWord(long pos, long& start, long& end, wxString& text) const
{
    long p = std::max(pos, 0L);
    SkipWhiteSpace(p);
    const long last = GetLastPosition();
    if (p > last)
        return false;
    start = p;
    text.clear();
    while (p <= last && !IsBlank(p))
        text << GetCharAt(p++);
    end = p;
    return true;
}

bool SyTextNavigator::GetSentence(long pos, long& start, long& end, wxString& text) const
{
    long p = std::max(pos, 0L);
    SkipWhiteSpace(p);
    const long last = GetLastPosition();
    if (p > last)
        return false;
    start = p;
    text.clear();
    for (; p <= last; ++p)
    {
        const wxChar c = GetCharAt(p);
        if (c == 0)
            break;
        text << c;
        if (IsSentenceEnd(c))
        {
            // A mark ends the sentence wherever it stands, so "3.5" is split after the point. The
            // text includes the mark.
            end = p;
            return true;
        }
    }
    end = std::min(p, last);
    return true;
}

bool SyTextNavigator::GetParagraph(long pos, long& start, long& end, wxString& text) const
{
    long p = std::max(pos, 0L);
    SkipWhiteSpace(p);
    const long last = GetLastPosition();
    if (p > last)
        return false;
    start = p;
    text.clear();
    for (; p <= last; ++p)
    {
        const wxChar c = GetCharAt(p);
        if (c == 0 || IsLineFeed(c))
            break;
        text << c;
    }
    end = std::min(p, last);
    return true;
}

bool SyTextNavigator::Read(SyTextUnit unit, int dir, long& caret, wxString& text) const
{
    long found = -1;
    long start = 0;
    long end = 0;
    bool got = false;
    switch (unit)
    {
    case SyTextUnitWord:
        found = FindWord(caret, dir);
        got = found >= 0 && GetWord(found, start, end, text);
        break;
    case SyTextUnitSentence:
        found = FindSentence(caret, dir);
        got = found >= 0 && GetSentence(found, start, end, text);
        break;
    case SyTextUnitParagraph:
        found = FindParagraph(caret, dir);
        got = found >= 0 && GetParagraph(found, start, end, text);
        break;
    }
    // At the last position a Get method succeeds with empty text: in "Hi." the next sentence is
    // found at 3, the terminating zero. This check turns that into nothing found.
    if (!got || text.empty())
    {
        text.clear();
        return false;
    }
    // From the position found, the next press forward passes this unit and one back reaches the
    // unit before it.
    if (dir != 0)
        caret = found;
    return true;
}
