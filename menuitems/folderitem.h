#pragma once

#include "core/autoupdateactivator.h"
#include "core/menuitem.h"
#include "menuitems/variablevalidator.h"

class SyMenu;

// A row holding a folder path ("%FOLDER%" the path, "%FOLDERNAME%" its last part, "none" when
// empty). Activating it opens the folder browser at the path; the chosen path is written to
// the bound variable.
class SyFolderMenuItem : public SyMenuItem
{
public:
    SyFolderMenuItem() : m_flags(0) {}
    SyFolderMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                     const wxString& path, const wxString& wildcards = wxT("*"), int flags = 0);

    void Create(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                const wxString& path, const wxString& wildcards = wxT("*"), int flags = 0);

    SyMenuItem* Clone() const override;
    void Copy(const SyFolderMenuItem& source);

    // The variable follows.
    void SetPath(const wxString& path);
    const wxString& GetPath() const { return m_path; }
    const wxString& GetCaption() const { return m_caption; }
    int GetFlags() const { return m_flags; }
    const wxString& GetWildcards() const { return m_wildcards; }

    // Also "%FILE%" and "%FILENAME%", which mean the same.
    wxString ExpandTemplate(const wxString& text, bool isLabel) const;

private:
    wxString m_path;
    wxString m_caption;
    int m_flags;
    wxString m_wildcards;

    wxDECLARE_DYNAMIC_CLASS(SyFolderMenuItem);
};

// A row holding a file path, chosen in the same browser among the files matching its
// ";"-separated patterns.
class SyFileMenuItem : public SyFolderMenuItem
{
public:
    SyFileMenuItem() = default;
    SyFileMenuItem(const wxString& labelTemplate, const wxString& descriptionTemplate, const wxString& id,
                   const wxString& path, const wxString& wildcards = wxT("*"), int flags = 0);

    SyMenuItem* Clone() const override;

    wxDECLARE_DYNAMIC_CLASS(SyFileMenuItem);
};

// The folder and file items' activator.
class SyFolderActivator : public SyAutoUpdateActivator
{
public:
    SyFolderActivator() = default;
    SyFolderActivator(const wxString& labelTemplate, const wxString& descriptionTemplate)
        : SyAutoUpdateActivator(labelTemplate, descriptionTemplate)
    {
    }

    SyActivator* Clone() const override;
    SyMenu* Activate(SyMenuController* controller, SyMenuItem* item) override;
    wxString ExpandTemplate(const wxString& text, bool isLabel) override;

    // Builds the browser's menus down to the path: the menu holding its row, with that row
    // selected; the deepest folder's own menu when the rest of the path is missing; null when
    // nothing on the path is listed.
    SyMenu* ExpandToPath(SyMenuController* controller, const wxString& path, SyMenu* rootMenu);

    wxDECLARE_DYNAMIC_CLASS(SyFolderActivator);
};

// Binds a folder or file item to a string variable.
class SyFolderValidator : public SyVariableValidator<SyFolderValidator, wxString>
{
public:
    explicit SyFolderValidator(wxString* variable = nullptr) : SyVariableValidator(variable) {}

    bool TransferDataFromMenu() override;
    bool TransferDataToMenu() override;

    wxDECLARE_DYNAMIC_CLASS(SyFolderValidator);
};
