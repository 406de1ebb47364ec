#include "app/editorcommandmanager.h"

#include "core/fileutils.h"

bool SyEditorCommandManager::RunDefault(const wxString& file)
{
    return LaunchFile(file, wxString());
}
