#pragma once

#include "commands/editorcommandmanager.h"

// The application's command store: a file opens by default with the program the desktop
// associates with it, and is never run as a program.
class SyEditorCommandManager : public wxEditorCommandManager
{
public:
    bool RunDefault(const wxString& file) override;
};
