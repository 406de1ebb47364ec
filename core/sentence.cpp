/*
 * Ends spoken phrases by swapping one trailing mark for a terminator and a line feed.
 */
#include "core/sentence.h"

bool IsSpeechPunctuation(wxUniChar ch)
{
    return ch == wxT('!') || ch == wxT(',') || ch == wxT('.') || ch == wxT(':') || ch == wxT(';') ||
           ch == wxT('?');
}

void StripTrailingPunctuation(wxString& text)
{
    if (!text.empty() && IsSpeechPunctuation(text.Last()))
        text.RemoveLast();
}

void EndSentence(wxString& text, const wxString& terminator)
{
    if (text.empty())
        return;
    // Only one mark goes: "File:" becomes "File." but "Wait.." still ends in two dots.
    StripTrailingPunctuation(text);
    text << terminator << wxT("\n");
}

void EndClause(wxString& text, const wxString& terminator)
{
    EndSentence(text, terminator);
}
