#include "commands/editorcommandmanager.h"
#include "core/safefile.h"
#include "tests/commands/testcommandmanager.h"
#include "tests/support/eventloop.h"
#include "tests/support/temphome.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <climits>
#include <sys/stat.h>

namespace
{
// A temporary home with a recording program, a recording xdg-open first on PATH, and the
// user's own MIME associations: text/css opens with the recorder taking the file as a whole
// argument, text/csv with one that glues it to an option, text/x-csrc by running the file.
class CommandRun : public TempHomeTest
{
protected:
    void SetUp() override
    {
        wxGetEnv("PATH", &m_savedPath);
        wxFileName::Mkdir(m_home.Join("my bin"), 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(m_home.Join(".local/share/applications"), 0700, wxPATH_MKDIR_FULL);
        m_recorder = m_home.Join("my bin/record");
        WriteScript(m_recorder, m_home.Join("program.log"));
        WriteScript(m_home.Join("my bin/xdg-open"), m_home.Join("xdg-open.log"));
        wxSetEnv("PATH", m_home.Join("my bin") + ":" + m_savedPath);

        // The MIME reader lower-cases desktop files, so their program is named on PATH.
        WriteScript(m_home.Join("my bin/sy-assoc"), m_home.Join("assoc.log"));
        WriteFile(".local/share/applications/sy-css.desktop",
                  "[Desktop Entry]\nType=Application\nName=Css\nExec=sy-assoc --assoc %f\nMimeType=text/css;\n");
        WriteFile(".local/share/applications/sy-csv.desktop",
                  "[Desktop Entry]\nType=Application\nName=Csv\nExec=sy-assoc --file=%f\nMimeType=text/csv;\n");
        WriteFile(".local/share/applications/sy-c.desktop",
                  "[Desktop Entry]\nType=Application\nName=Run\nExec=%f --run\nMimeType=text/x-csrc;\n");
        WriteFile(".local/share/applications/defaults.list",
                  "[Default Applications]\ntext/css=sy-css.desktop\ntext/csv=sy-csv.desktop\n"
                  "text/x-csrc=sy-c.desktop\n");

        m_store.SetMenuIdRange(2100, 2150);
    }

    void TearDown() override { wxSetEnv("PATH", m_savedPath); }

    void WriteFile(const wxString& relative, const wxString& text)
    {
        ASSERT_TRUE(SySaveFileSafely(m_home.Join(relative), std::string(text.utf8_str()), false));
    }

    // The script writes its arguments, each ended by a NUL, to a name of its own run and renames
    // the log into place, so that a test never reads it half written, even when two runs overlap.
    void WriteScript(const wxString& path, const wxString& log)
    {
        const wxString script = "#!/bin/sh\npart=$(mktemp '" + log + ".XXXXXX') || exit 1\nprintf '%s\\0' \"$@\" > "
                                "\"$part\" && mv \"$part\" '" + log + "'\n";
        ASSERT_TRUE(SySaveFileSafely(path, std::string(script.utf8_str()), false));
        chmod(path.fn_str(), 0700);
    }

    // The arguments a recorder received, waiting for it to run; empty when it never did.
    wxArrayString Recorded(const wxString& logName)
    {
        const wxString log = m_home.Join(logName);
        RunLoopUntil([&] { return wxFileName::FileExists(log); }, 5000);
        std::string bytes;
        wxArrayString arguments;
        if (!SyReadWholeFile(log, 1 << 16, bytes))
            return arguments;
        wxRemoveFile(log);
        size_t start = 0;
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(wxString::FromUTF8(bytes.data() + start, end - start));
        return arguments;
    }

    wxEditorCommands& AddHtmlType(bool internalEnabled = false)
    {
        wxEditorCommands html("HTML files", "", "html;htm;xhtml", wxEDITOR_MEDIA_EBOOK);
        html.SetDefaults("html", "txt", true);
        html.GetViewers()[1].SetEnabled(internalEnabled);
        m_store.AddFileType(html);
        return m_store.GetFileTypes()[m_store.GetFileTypes().GetCount() - 1];
    }

    wxEditorCommand Program(const wxString& commandText)
    {
        wxEditorCommand command;
        command.SetTitle("Program");
        command.SetCommand(commandText);
        return command;
    }

    wxString m_savedPath;
    wxString m_recorder;
    TestCommandManager m_store;
};

wxArrayString Args(std::initializer_list<wxString> items)
{
    wxArrayString arguments;
    for (const wxString& item : items)
        arguments.push_back(item);
    return arguments;
}

class ExpectInternalMessage : public wxExpectModal<wxMessageDialog>
{
public:
    ExpectInternalMessage() : wxExpectModal<wxMessageDialog>(wxID_OK) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Internal commands currently unimplemented.");
        EXPECT_EQ(dialog->GetTitle(), "Message");
        return wxID_OK;
    }
};
} // namespace

TEST_F(CommandRun, ProgramGetsTheAbsolutePathAsOneArgument)
{
    const wxString names[] = {"x\" --evil \"y.txt", "two words.txt", "back\\slash.txt", "cost $HOME.txt",
                              "a;rm -rf b.txt",     "-n.txt",        "it's.txt"};
    const wxEditorCommand program = Program("\"" + m_recorder + "\" --view 'two words'");
    for (const wxString& name : names)
    {
        const wxString path = m_home.Join(name);
        ASSERT_TRUE(m_store.RunCommand(path, program, "txt")) << name;
        EXPECT_EQ(Recorded("program.log"), Args({"--view", "two words", path})) << name;
    }

    // A relative name reaches the program absolute, so it is never read as an option.
    const wxString cwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_home.Path()));
    EXPECT_TRUE(m_store.RunCommand("-n.txt", program, ""));
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(Recorded("program.log"), Args({"--view", "two words", m_home.Join("-n.txt")}));

    // A program found on PATH by name; a missing one or an empty command starts nothing.
    EXPECT_TRUE(m_store.RunCommand(m_home.Join("a.txt"), Program("record"), ""));
    EXPECT_EQ(Recorded("program.log"), Args({m_home.Join("a.txt")}));
    EXPECT_FALSE(m_store.RunCommand(m_home.Join("a.txt"), Program(m_home.Join("none")), ""));
    EXPECT_FALSE(m_store.RunCommand(m_home.Join("a.txt"), Program("no-such-program-here"), ""));
    EXPECT_FALSE(m_store.RunCommand(m_home.Join("a.txt"), Program(""), ""));
    EXPECT_TRUE(m_store.m_defaultRuns.empty());
}

TEST_F(CommandRun, DefaultCommandUsesTheSystemAssociation)
{
    wxEditorCommand systemDefault;
    systemDefault.SetType(wxEDITOR_COMMAND_DEFAULT);

    // The file's own extension, or none: the desktop's opener gets the path alone.
    const wxString page = m_home.Join("my \"page\".html");
    EXPECT_TRUE(m_store.RunCommand(page, systemDefault, "HTML"));
    EXPECT_EQ(Recorded("xdg-open.log"), Args({page}));
    EXPECT_TRUE(m_store.RunCommand(page, systemDefault, ""));
    EXPECT_EQ(Recorded("xdg-open.log"), Args({page}));

    // Another extension: that type's open command, with the file as one whole argument.
    EXPECT_TRUE(m_store.RunCommand(page, systemDefault, "css"));
    EXPECT_EQ(Recorded("assoc.log"), Args({"--assoc", page}));
    EXPECT_TRUE(m_store.m_defaultRuns.empty());

    // A command that would glue the path into another argument, or no association at all:
    // the host's fallback.
    EXPECT_TRUE(m_store.RunCommand(page, systemDefault, "csv"));
    EXPECT_TRUE(m_store.RunCommand(page, systemDefault, "no-such-extension"));
    EXPECT_EQ(m_store.m_defaultRuns, Args({page, page}));
    EXPECT_FALSE(wxFileName::FileExists(m_home.Join("assoc.log")));
    // Nor is an executable document run as the program.
    EXPECT_TRUE(m_store.RunCommand(m_recorder, systemDefault, "c"));
    EXPECT_EQ(m_store.m_defaultRuns.size(), 3u);
    RunLoopFor(300);
    EXPECT_FALSE(wxFileName::FileExists(m_home.Join("program.log")));

    // No opener on PATH: the fallback's own result.
    m_store.m_defaultResult = false;
    wxSetEnv("PATH", m_home.Join("nothing here"));
    EXPECT_FALSE(m_store.RunCommand(page, systemDefault, "html"));
    EXPECT_EQ(m_store.m_defaultRuns.size(), 4u);
}

TEST_F(CommandRun, InternalCommandSaysItIsNotImplemented)
{
    wxEditorCommand internal;
    internal.SetType(wxEDITOR_COMMAND_INTERNAL);
    bool result = true;
    wxTEST_DIALOG(result = m_store.RunCommand(m_home.Join("a.txt"), internal, "txt"), ExpectInternalMessage());
    EXPECT_FALSE(result);
    EXPECT_TRUE(m_store.m_defaultRuns.empty());
}

TEST_F(CommandRun, ViewAndEditPickTheirCommandAndExtension)
{
    wxEditorCommands& html = AddHtmlType();
    wxEditorCommand program = Program("\"" + m_recorder + "\" --edit");
    program.SetTitle("Recorder");
    html.GetEditors().Add(program);
    const wxString page = m_home.Join("a.html");

    EXPECT_TRUE(m_store.Edit(page, "html files", "Recorder"));
    EXPECT_EQ(Recorded("program.log"), Args({"--edit", page}));
    // The default editor opens with the "txt" association, the default viewer with "html".
    m_store.m_defaultResult = false;
    html.SetExtensionForDefaultEditing("csv");
    EXPECT_FALSE(m_store.Edit(page, "htm", "", wxEDITOR_FIND_BY_EXTENSION));
    EXPECT_EQ(m_store.m_defaultRuns, Args({page}));
    EXPECT_TRUE(m_store.View(page, "HTML files"));
    EXPECT_EQ(Recorded("xdg-open.log"), Args({page}));

    EXPECT_FALSE(m_store.View(page, "Missing type"));
    EXPECT_FALSE(m_store.View(page, "HTML files", "Missing command"));
}

TEST_F(CommandRun, ChooserWithOneEntryShowsNoMenu)
{
    AddHtmlType();
    const wxString page = m_home.Join("a.html");
    EXPECT_TRUE(m_store.ChooseAndRun(nullptr, page, "HTML files", false));
    EXPECT_EQ(m_store.m_popups, 0);
    EXPECT_EQ(Recorded("xdg-open.log"), Args({page}));

    // A type name that no type bears falls back to the file's extension; with no range set a
    // single entry still needs no menu ids.
    m_store.SetMenuIdRange(-1, -1);
    wxEditorCommandChoice choice;
    EXPECT_EQ(m_store.ChooseCommand(nullptr, m_home.Join("b.htm"), "Web stuff", true, choice), wxEDITOR_CHOICE_MADE);
    EXPECT_EQ(choice.m_fileTypeName, "HTML files");
    EXPECT_EQ(choice.m_commandTitle, "Default");
    EXPECT_TRUE(choice.m_editing);
    ASSERT_NE(choice.m_command, nullptr);
    EXPECT_EQ(choice.m_command, m_store.GetFileTypes()[0].FindEditor("Default"));

    EXPECT_EQ(m_store.ChooseCommand(nullptr, m_home.Join("b.pdf"), "PDF", false, choice), wxEDITOR_CHOICE_NONE);
    EXPECT_EQ(m_store.m_popups, 0);
}

TEST_F(CommandRun, ChooserMenuOffersTheEnabledCommands)
{
    AddHtmlType(true);
    const wxString page = m_home.Join("a.html");
    wxEditorCommandChoice choice;

    // Dismissed: nothing runs.
    EXPECT_EQ(m_store.ChooseCommand(nullptr, page, "HTML files", false, choice), wxEDITOR_CHOICE_DISMISSED);
    EXPECT_EQ(m_store.m_menuLabels, Args({"Default", "Internal"}));
    EXPECT_EQ(m_store.m_menuIds, (std::vector<int>{2100, 2101}));
    EXPECT_FALSE(m_store.ChooseAndRun(nullptr, page, "HTML files", false));
    EXPECT_FALSE(wxFileName::FileExists(m_home.Join("xdg-open.log")));

    // An id the menu never had counts as no choice.
    for (int id : {2140, 2099, INT_MIN})
    {
        m_store.m_answer = [id](wxMenu&) { return id; };
        EXPECT_EQ(m_store.ChooseCommand(nullptr, page, "HTML files", false, choice), wxEDITOR_CHOICE_DISMISSED) << id;
    }

    m_store.m_answer = [](wxMenu&) { return 2101; };
    ASSERT_EQ(m_store.ChooseCommand(nullptr, page, "HTML files", false, choice), wxEDITOR_CHOICE_MADE);
    EXPECT_EQ(choice.m_commandTitle, "Internal");
    EXPECT_EQ(choice.m_command->GetType(), wxEDITOR_COMMAND_INTERNAL);
    bool result = true;
    wxTEST_DIALOG(result = m_store.RunChosen(choice), ExpectInternalMessage());
    EXPECT_FALSE(result);
    EXPECT_EQ(m_store.GetChooserFilePaths(), Args({page, page}));
}

TEST_F(CommandRun, ChooserLabelsFilesAndKeepsToItsIdRange)
{
    AddHtmlType();
    wxEditorCommands text("Text files", "", "txt", wxEDITOR_MEDIA_EBOOK);
    text.SetDefaults("txt", "txt", true);
    text.GetViewers().Add(Program("\"" + m_recorder + "\""));
    m_store.AddFileType(text);

    const wxArrayString files = Args({m_home.Join("a.html"), m_home.Join("b.txt")});
    const wxArrayString types = Args({"HTML files", "Text files"});
    m_store.m_answer = [](wxMenu&) { return 2102; };
    EXPECT_TRUE(m_store.ChooseAndRun(nullptr, files, types, false));
    EXPECT_EQ(m_store.m_menuLabels, Args({"a.html: Default", "b.txt: Default", "b.txt: Program"}));
    EXPECT_EQ(Recorded("program.log"), Args({files[1]}));

    // Without a range no menu is made; a short range holds only the first entries.
    m_store.SetMenuIdRange(-1, -1);
    wxEditorCommandChoice choice;
    EXPECT_EQ(m_store.ChooseCommand(nullptr, files, types, false, choice), wxEDITOR_CHOICE_NONE);
    EXPECT_EQ(m_store.m_popups, 1);
    m_store.SetMenuIdRange(3000, 3001);
    m_store.m_answer = [](wxMenu&) { return 3001; };
    ASSERT_EQ(m_store.ChooseCommand(nullptr, files, types, false, choice), wxEDITOR_CHOICE_MADE);
    EXPECT_EQ(m_store.m_menuLabels, Args({"a.html: Default", "b.txt: Default"}));
    EXPECT_EQ(choice.m_filePath, files[1]);
    EXPECT_EQ(choice.m_fileTypeName, "Text files");

    m_store.Clear();
    EXPECT_EQ(m_store.GetPopupMenu(), nullptr);
}
