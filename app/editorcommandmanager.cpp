#include "app/editorcommandmanager.h"

#include "core/fileutils.h"

bool SyEditorCommandManager::RunDefault(const wxString& file)
{
    // A document is opened, never run: an extension-less file with the execute bit (every file
    // on a FAT stick) may hold anything.
    return OpenDocument(file, wxString());
}
