/*
 * Shows a message box that speaks its message and the answers it takes, and reports which one was
 * chosen. Create stores the style and message, makes the window and lets CreateControls fill it.
 * The style bits decide both which buttons exist and which answers ComposeSummary names, so the
 * two tables of answers have to agree. The summary is spoken in OnOpening, not when the dialog is
 * made. SyMessageBox wraps all this in one modal call and turns the resulting button id back into
 * a style bit.
 */
#include "selfvoicing/messagedialog.h"

#include "core/speechevent.h"
#include "selfvoicing/messageimages.h"
#include "selfvoicing/standardadapters.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// Pairs a style bit with the id of the button it asks for.
struct Answer
{
    int styleBit;
    int id;
};

// The order of the spoken answers.
const Answer kSpokenAnswers[] = {{wxYES, wxID_YES},          {wxNO, wxID_NO},
                                 {SyYES_TO_ALL, wxID_YESTOALL}, {SyNO_TO_ALL, wxID_NOTOALL},
                                 {wxOK, wxID_OK},            {wxCANCEL, wxID_CANCEL}};

// The words have no mnemonic marks, unlike the button labels. Of the ids in kSpokenAnswers only
// wxID_CANCEL reaches the default.
wxString SpokenAnswer(int id)
{
    switch (id)
    {
    case wxID_YES: return _("Yes");
    case wxID_NO: return _("No");
    case wxID_YESTOALL: return _("Yes to all");
    case wxID_NOTOALL: return _("No to all");
    case wxID_OK: return _("OK");
    default: return _("Cancel");
    }
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SyMessageDialog, wxDialog);

SyMessageDialog::SyMessageDialog()
{
    // Sets defaults only; the window does not exist until Create is called.
    Init();
}

SyMessageDialog::SyMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                 int style, const wxPoint& pos)
{
    Init();
    Create(parent, message, caption, style, pos);
}

// The self-voicing member unadapts the dialog before its controls are destroyed.
SyMessageDialog::~SyMessageDialog() = default;

void SyMessageDialog::Init()
{
    m_style = wxOK;
    // The check box is tied to this member through its validator, so it starts out ticked.
    m_displayNextTime = true;
}

bool SyMessageDialog::Create(wxWindow* parent, const wxString& message, const wxString& caption,
                             int style, const wxPoint& pos)
{
    // Stored before the controls are made, because CreateControls reads both, and OnOpening needs
    // them again later.
    m_style = style;
    m_message = message;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, wxID_ANY, caption, pos, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialog")))
        return false;
    SySelfVoicing::Prepare(this);
    CreateControls();
    // The sizer can only be measured once it is filled, and centring needs the final size, so
    // these steps follow CreateControls in this order.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void SyMessageDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(messageRow, 0, wxALL, 5);
    wxString imageName = wxT("info.xpm");
    // The question icon wins if several icon bits are set, and with none of them the information
    // icon stays. ComposeSummary chooses its first word by the same tests, so a change here
    // belongs there too.
    if (m_style & wxICON_QUESTION)
        imageName = wxT("question.xpm");
    else if (m_style & (wxICON_EXCLAMATION | wxICON_HAND))
        imageName = wxT("exclamation.xpm");
    auto* image = new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource(imageName),
                                     wxDefaultPosition, wxSize(32, 32), 0, wxT("staticBitmap"));
    messageRow->Add(image, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    messageRow->Add(10, 10, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The text cannot be edited but can take the focus, and a message longer than the field
    // scrolls.
    auto* text = new wxTextCtrl(this, wxID_ANY, m_message, wxDefaultPosition, wxSize(300, 80),
                                wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, wxT("text"));
    messageRow->Add(text, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    inner->Add(5, 5, 0, wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    if (m_style & SyDISPLAY_NEXT_TIME)
    {
        // The validator holds the member's address, and the member changes only when the data is
        // transferred from the window, as OnAnswer does.
        auto* check = new wxCheckBox(this, wxID_ANY, _("&Display next time"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxGenericValidator(&m_displayNextTime),
                                     wxT("check"));
        check->SetHelpText(_("Check this to ask again next time."));
        buttonRow->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        buttonRow->AddStretchSpacer();
    }

    struct ButtonRow
    {
        int styleBit;
        int id;
        wxString label;
        wxString help;
    };
    // The order is that of the buttons on the screen, which differs from the spoken order: "Yes to
    // All" stands before "No" here and after it in kSpokenAnswers.
    const ButtonRow buttons[] = {
        {wxYES, wxID_YES, _("&Yes"), _("Click this to answer yes.")},
        {SyYES_TO_ALL, wxID_YESTOALL, _("Yes to &All"), _("Click this to answer yes to all.")},
        {wxNO, wxID_NO, _("&No"), _("Click this to answer no.")},
        {SyNO_TO_ALL, wxID_NOTOALL, _("No &to All"), _("Click this to answer no to all.")},
        {wxOK, wxID_OK, _("OK"), _("Click this to answer OK, confirming the operation.")},
        {wxCANCEL, wxID_CANCEL, _("Cancel"), _("Click this to cancel the operation.")},
    };
    for (const ButtonRow& row : buttons)
    {
        // A button that was not asked for is never made, which is what the FindWindow searches
        // below go by.
        if (!(m_style & row.styleBit))
            continue;
        auto* button = new wxButton(this, row.id, row.label, wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, wxT("button"));
        button->SetHelpText(row.help);
        buttonRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Cancel has a handler of its own, which ends the dialog without keeping the check box's
        // state.
        button->Bind(wxEVT_BUTTON, row.id == wxID_CANCEL ? &SyMessageDialog::OnCancel
                                                          : &SyMessageDialog::OnAnswer,
                     this);
    }
    // wxWidgets answers OK when an OK-only box is closed; closing means Cancel here.
    Bind(wxEVT_CLOSE_WINDOW, &SyMessageDialog::OnClose, this);
    // Escape backs out as far as the box allows: Cancel, else No, else OK. (wxWidgets would
    // ignore it in a Yes/No box.)
    SetEscapeId(wxID_NONE);
    // The first id that has a button wins: a box with Yes, No and Cancel gets Cancel, one with Yes
    // and No gets No. If none of the three exists, Escape stays without effect.
    for (int id : {wxID_CANCEL, wxID_NO, wxID_OK})
    {
        if (FindWindow(id))
        {
            SetEscapeId(id);
            break;
        }
    }

    // The first button found takes the focus: OK in a box with OK and Cancel, Yes in a box with
    // Yes and No.
    for (int id : {wxID_OK, wxID_YES, wxID_NO, wxID_YESTOALL, wxID_NOTOALL, wxID_CANCEL})
    {
        if (wxWindow* button = FindWindow(id))
        {
            button->SetFocus();
            break;
        }
    }

    // Done once the controls exist and the first focus is set.
    m_selfVoicing.Adapt(this, 0);
    Bind(SY_EVT_DIALOG_OPENING, &SyMessageDialog::OnOpening, this);
}

// For "Save changes?" with wxYES, wxNO and wxICON_QUESTION the text is "Question. Save changes?",
// a line break and "Press one of Yes, No". A single answer gives "Press OK to continue." instead.
wxString SyMessageDialog::ComposeSummary(const wxString& message, int style)
{
    wxString text;
    if (style & wxICON_QUESTION)
        text << _("Question. ");
    else if (style & (wxICON_EXCLAMATION | wxICON_HAND))
        text << _("Error. ");
    else
        text << _("Information. ");
    text << message << wxT("\n");

    wxArrayString answers;
    for (const Answer& answer : kSpokenAnswers)
    {
        if (style & answer.styleBit)
            answers.Add(SpokenAnswer(answer.id));
    }
    if (answers.size() == 1)
        text << wxString::Format(_("Press %s to continue."), answers[0]);
    else
    {
        text << _("Press one of");
        for (size_t i = 0; i < answers.size(); ++i)
            text << (i == 0 ? wxT(" ") : wxT(", ")) << answers[i];
    }
    return text;
}

// The names choose between images built into the program; no file is read. Any other name gives a
// null bitmap.
wxBitmap SyMessageDialog::GetBitmapResource(const wxString& name)
{
    if (name == wxT("info.xpm"))
        return wxBitmap(kInfoXpm);
    if (name == wxT("question.xpm"))
        return wxBitmap(kQuestionXpm);
    if (name == wxT("exclamation.xpm"))
        return wxBitmap(kExclamationXpm);
    return wxNullBitmap;
}

void SyMessageDialog::OnOpening(wxCommandEvent& event)
{
    event.Skip();
    // Said as the dialog opens, after its name, where its first focus's description joins it
    // (kept, so that the description does not clear it), not when it is made: under a window
    // manager that focus comes a moment after the showing.
    if (SyAdapter* adapter = FindAdapter(this))
        adapter->Say(ComposeSummary(m_message, m_style),
                     SySpeechFlagClearChannel | SySpeechFlagKeep, SySpeechLevelReading);
}

void SyMessageDialog::OnAnswer(wxCommandEvent& event)
{
    // Brings the check box's state into m_displayNextTime before the dialog ends. The id of the
    // pressed button then becomes the result of ShowModal.
    TransferDataFromWindow();
    EndModal(event.GetId());
}

void SyMessageDialog::OnCancel(wxCommandEvent&)
{
    // Nothing is transferred, so m_displayNextTime keeps the value it had before.
    EndModal(wxID_CANCEL);
}

void SyMessageDialog::OnClose(wxCloseEvent&)
{
    // EndModal may only be called while the dialog runs modally. A dialog shown in the other way
    // is destroyed, so it has to have been created with new.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Destroy();
}

// Blocks until the box is answered. The result is a style bit and not a window id, so it can be
// compared with the bits passed in: the No button gives wxNO. Any result not listed counts as
// wxCANCEL.
int SyMessageBox(const wxString& message, const wxString& caption, int style, wxWindow* parent)
{
    SyMessageDialog dialog(parent, message, caption, style);
    switch (dialog.ShowModal())
    {
    case wxID_OK: return wxOK;
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_YESTOALL: return SyYES_TO_ALL;
    case wxID_NOTOALL: return SyNO_TO_ALL;
    default: return wxCANCEL;
    }
}
