/*
 * Shows the properties of a file type in controls that are tied by validators to a private copy,
 * m_fileType. Create takes the copy, builds the controls and transfers the values into them. The
 * OK button makes wxDialog validate the controls and transfer their values back, after which the
 * caller reads the result with GetFileType.
 */
#include "commands/commandeditortypedialog.h"

#include "commands/accessorvalidator.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxCommandEditorTypeDialog, wxDialog);

wxCommandEditorTypeDialog::wxCommandEditorTypeDialog()
{
    Init();
}

wxCommandEditorTypeDialog::wxCommandEditorTypeDialog(const wxEditorCommands& fileType,
                                                     wxWindow* parent, wxWindowID id,
                                                     const wxString& caption, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    Init();
    Create(fileType, parent, id, caption, pos, size, style);
}

wxCommandEditorTypeDialog::~wxCommandEditorTypeDialog()
{
    // The controls outlive the copy they are bound to.
    for (wxWindow* child : GetChildren())
        child->SetValidator(wxDefaultValidator);
}

void wxCommandEditorTypeDialog::Init()
{
    m_nameText = nullptr;
}

bool wxCommandEditorTypeDialog::Create(const wxEditorCommands& fileType, wxWindow* parent,
                                       wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    // Has to be first: the validators made in CreateControls point to this member, and
    // TransferDataToWindow reads from it.
    m_fileType = fileType;
    // Command events from the controls stop at this dialog and do not travel on to the parent
    // window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    SySelfVoicing::Prepare(this);
    CreateControls();
    // Fills the controls now, before the layout and Adapt, without waiting for the transfer that
    // wxDialog makes when it is shown.
    TransferDataToWindow();
    // Fits the dialog to its contents, so the size passed in gives way to the one the sizer needs,
    // which also becomes the minimum.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Comes last, when all controls exist and already hold the values of the file type.
    m_selfVoicing.Adapt(this, 0);
    return true;
}

void wxCommandEditorTypeDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);

    // Call this directly before creating the control it describes, so that the label's mnemonic
    // leads to that control.
    auto addLabel = [this, inner](const wxString& label) {
        inner->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    // Adds a text field bound to one getter and setter pair of the copy, so no event handler is
    // needed to collect the text. A width of 220 or 80 is kept as given, while -1 stretches the
    // field across the dialog.
    auto addText = [this, inner](int id, int width, auto get, auto set) {
        auto* text = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(width, -1));
        text->SetValidator(MakeAccessorValidator(&m_fileType, get, set));
        inner->Add(text, 0, (width < 0 ? wxEXPAND : 0) | wxALL, 5);
        return text;
    };

    addLabel(_("&Descriptive name for this file type:"));
    m_nameText = addText(ID_TYPE_NAME, 220, &wxEditorCommands::GetName, &wxEditorCommands::SetName);

    addLabel(_("&Media type:"));
    // The order must match wxEditorMediaType, because the choice is bound to that number: "Video"
    // is entry 3, as is wxEDITOR_MEDIA_VIDEO.
    const wxString mediaTypes[] = {_("Unknown"), _("Ebook"), _("Audio"),
                                   _("Video"),   _("Image"), _("Document")};
    auto* mediaType = new wxChoice(this, ID_MEDIA_TYPE, wxDefaultPosition, wxDefaultSize,
                                   WXSIZEOF(mediaTypes), mediaTypes);
    mediaType->SetSelection(0);
    mediaType->SetValidator(MakeAccessorValidator(&m_fileType, &wxEditorCommands::GetMediaType,
                                                  &wxEditorCommands::SetMediaType));
    inner->Add(mediaType, 0, wxALL, 5);

    addLabel(_("&Extensions supported, separated by semicolons:"));
    addText(ID_TYPE_EXTENSIONS, -1, &wxEditorCommands::GetExtensions,
            &wxEditorCommands::SetExtensions);
    addLabel(_("Extension determining the default system command for &viewing these files:"));
    addText(ID_VIEW_EXTENSION, 80, &wxEditorCommands::GetExtensionForDefaultViewing,
            &wxEditorCommands::SetExtensionForDefaultViewing);
    addLabel(_("Extension determining the default system command for editing these &files:"));
    addText(ID_EDIT_EXTENSION, 80, &wxEditorCommands::GetExtensionForDefaultEditing,
            &wxEditorCommands::SetExtensionForDefaultEditing);

    auto* buttonRow = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttonRow->AddButton(ok);
    buttonRow->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    // Arranges the buttons in the order usual on the platform, so it has to follow the last
    // AddButton.
    buttonRow->Realize();
    top->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
}
