#pragma once

#include <wx/string.h>

// The characters a reader walks through: positions 0 to GetLastPosition, the character at the
// last position being 0.
class SyCharacterSource
{
public:
    virtual ~SyCharacterSource() = default;
    virtual long GetLastPosition() const = 0;
    // 0 at the last position and outside the text.
    virtual wxChar GetCharAt(long pos) const = 0;
};

// A text held in a string; readers take one per command so nothing is kept between commands.
class SyStringCharacterSource : public SyCharacterSource
{
public:
    explicit SyStringCharacterSource(const wxString& text);

    long GetLastPosition() const override { return long(m_text.length()); }
    wxChar GetCharAt(long pos) const override;

private:
    std::wstring m_text;
};

enum SyTextUnit
{
    SyTextUnitWord,
    SyTextUnitSentence,
    SyTextUnitParagraph
};

// Finds words, sentences and paragraphs around a position. Directions: 0 the one at the
// position, 1 the next, -1 the previous. Find operations answer -1 when there is none.
class SyTextNavigator
{
public:
    explicit SyTextNavigator(const SyCharacterSource& source) : m_source(source) {}

    static bool IsWhiteSpace(wxChar c);
    static bool IsSentenceEnd(wxChar c);

    long GetLastPosition() const { return m_source.GetLastPosition(); }
    wxChar GetCharAt(long pos) const { return m_source.GetCharAt(pos); }

    // Moves pos over white space; false when it went past the end.
    bool SkipWhiteSpace(long& pos) const;

    long FindWord(long pos, int dir) const;
    long FindSentence(long pos, int dir) const;
    long FindParagraph(long pos, int dir) const;

    // The end is exclusive for words and the position of the mark or line feed otherwise.
    bool GetWord(long pos, long& start, long& end, wxString& text) const;
    bool GetSentence(long pos, long& start, long& end, wxString& text) const;
    bool GetParagraph(long pos, long& start, long& end, wxString& text) const;

    // What a reading command reads: the unit found from the caret in the direction. The caret
    // moves to it for the next and previous units; nothing is found when the text is empty.
    bool Read(SyTextUnit unit, int dir, long& caret, wxString& text) const;

private:
    bool IsBlank(long pos) const;
    // The position after the count-th character found going back from pos (included) that
    // passes the test, or -1 when there are fewer.
    long AfterNthBack(long pos, int count, bool (*test)(wxChar)) const;
    long AfterFirstForward(long pos, bool (*test)(wxChar)) const;

    const SyCharacterSource& m_source;
};
