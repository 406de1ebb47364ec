/*
 * Checks that launching a file with an unknown extension fails with a message and starts nothing.
 * A modal hook catches the message box, and a fake xdg-open would record any launch.
 */
#include "core/fileutils.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace
{
// Answers every modal dialog at once and keeps the message boxes' texts.
class MessageRecorder : public wxModalDialogHook
{
public:
    // The hook works just for this object's lifetime, so a recorder must exist before the call
    // that may show a box.
    MessageRecorder() { Register(); }
    ~MessageRecorder() override { Unregister(); }

    wxString message;
    wxString caption;

protected:
    // Any result other than wxID_NONE keeps the dialog from being shown and becomes ShowModal's
    // return value. A later message box overwrites the texts of an earlier one.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = wxDynamicCast(dialog, wxMessageDialog))
        {
            message = box->GetMessage();
            caption = box->GetTitle();
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};
} // namespace

using LaunchGui = TempHomeTest;

TEST_F(LaunchGui, UnknownExtensionSaysSoAndOpensNothing)
{
    FakeProgram opener(m_home.Path(), "xdg-open");
    const wxString path = m_home.Join("notes.zzqq");
    wxFFile(path, "w").Write("x");

    MessageRecorder recorder;
    EXPECT_FALSE(LaunchFile(path));
    EXPECT_EQ(recorder.caption, "Run command");
    EXPECT_EQ(recorder.message,
              "Could not determine the application for extension zzqq.\n"
              "Please install a suitable application.");

    EXPECT_FALSE(LaunchFile(path, "Install a notes reader."));
    // The second argument takes the place of the default advice on the last line.
    EXPECT_TRUE(recorder.message.EndsWith("\nInstall a notes reader."));
    EXPECT_TRUE(opener.Recorded().empty());
}
