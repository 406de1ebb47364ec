#pragma once

class wxShortcutManager;

// Adds the application's default shortcuts to the manager, in their fixed order. Each command
// id is the id of its string id ("GO UP"); the names are untranslated, being settings keys too.
void SyAddDefaultShortcuts(wxShortcutManager& manager);
