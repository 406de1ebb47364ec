/*
 * Declares a modal dialog that edits a copy of one file type. A caller constructs it with the
 * type, runs ShowModal and, if that returns wxID_OK, copies the result of GetFileType.
 */
#pragma once

#include "commands/editorcommands.h"
#include "selfvoicing/selfvoicing.h"

#include <wx/dialog.h>
#include <wx/intl.h>

class wxTextCtrl;

// The properties of one file type: its name, media type, extensions and the extensions whose
// system commands view and edit it. It works on its own copy, which OK fills.
class wxCommandEditorTypeDialog : public wxDialog
{
public:
    // The first id belongs to the dialog itself and the others to its controls. None of them
    // coincides with an id of wxCommandEditorPanel.
    enum
    {
        ID_TYPE_DIALOG = 21600,
        ID_TYPE_NAME = 21601,
        ID_TYPE_EXTENSIONS = 21602,
        ID_VIEW_EXTENSION = 21603,
        ID_EDIT_EXTENSION = 21604,
        ID_MEDIA_TYPE = 21605
    };

    static constexpr long kDefaultStyle =
        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    // Leaves the dialog without a window; Create has to follow before it can be shown.
    wxCommandEditorTypeDialog();
    wxCommandEditorTypeDialog(const wxEditorCommands& fileType, wxWindow* parent,
                              wxWindowID id = ID_TYPE_DIALOG,
                              const wxString& caption = _("Type Properties"),
                              const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(400, 300), long style = kDefaultStyle);
    ~wxCommandEditorTypeDialog() override;

    bool Create(const wxEditorCommands& fileType, wxWindow* parent,
                wxWindowID id = ID_TYPE_DIALOG, const wxString& caption = _("Type Properties"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = kDefaultStyle);
    void CreateControls();

    // Refers to a member, so copy it before the dialog is destroyed. Until OK transfers the
    // controls, it holds the values passed to Create.
    const wxEditorCommands& GetFileType() const { return m_fileType; }
    wxTextCtrl* GetNameText() const { return m_nameText; }

private:
    void Init();

    // The controls' validators keep a pointer to this object, which is why the destructor detaches
    // them.
    wxEditorCommands m_fileType;
    // Null until CreateControls has run.
    wxTextCtrl* m_nameText;
    SySelfVoicing m_selfVoicing;

    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorTypeDialog);
    wxDECLARE_NO_COPY_CLASS(wxCommandEditorTypeDialog);
};
