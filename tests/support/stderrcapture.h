#pragma once

#include <string>

// What is written to the standard error while the object lives (GTK's warnings and criticals go
// there, past wxWidgets' log); it is passed on to the real standard error afterwards.
class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();

    // Everything written so far.
    std::string Text() const;

private:
    int m_saved;
    int m_file;
};
