// The notes fixture as a user meets it: a frame from its resources, a
// document edited through commands, saved to a file and opened again, the
// prompts of the status line, the accelerators.
#include "NotesHarness.h"
#include "testsupport/TestSupport.h"

#include <fstream>

using namespace notestest;
using win::testing::Responder;

TEST_F(NotesTest, TheFrameComesFromItsResources)
{
    EXPECT_EQ(Title(), "Untitled - Notes");
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> bar;
    for (int i = 0; i < int(menu->GetMenuItemCount()); ++i) {
        CString text;
        menu->GetMenuString(UINT(i), text, MF_BYPOSITION);
        bar.push_back(text.GetString());
    }
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Help"}));
    EXPECT_NE(frame->m_hAccelTable, nullptr);
    EXPECT_NE(::GetClassLongPtr(frame->m_hWnd, GCLP_HICON), 0) << "the frame's class carries the IDR_NOTES icon";
    EXPECT_EQ(frame->GetMessageBar(), &frame->m_wndStatusLine);
    EXPECT_EQ(StatusText(), "Ready");

    // The status line takes the bottom of the frame, the view the rest.
    CRect client, status, view;
    frame->GetClientRect(&client);
    frame->m_wndStatusLine.GetWindowRect(&status);
    View()->GetWindowRect(&view);
    frame->ScreenToClient(&status);
    frame->ScreenToClient(&view);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(view.top, client.top);

    // What a person sees: the notes numbered, in their ink.
    NotesLayout layout = Doc()->Layout();
    layout.heading = "Things to do";
    layout.numbered = TRUE;
    layout.ink = 1;
    Doc()->SetLayout(layout);
    for (const char* line : {"Water the plants", "Post the letters", "Ring the garage"})
        Doc()->AddLine(line);
    Settle();
    Snapshot("notes-frame.png");
    // The first line's square, in the blue ink, where the view's mapping puts it.
    CClientDC dc(View());
    View()->OnPrepareDC(&dc);
    CPoint centre = CNotesView::ScreenMarkOfLine(0).CenterPoint();
    dc.LPtoDP(&centre);
    EXPECT_EQ(win::testing::window_pixel(View()->m_hWnd, centre), NotesInkColour(1));

    // Help, About: the application's own command.
    Responder answers;
    answers.press(IDOK).expecting("About Notes");
    Command(ID_APP_ABOUT);
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(NotesTest, ViewStatusBarHidesTheStatusLineAndTheViewTakesItsPlace)
{
    auto checked = [&] { return frame->GetMenu()->GetMenuState(ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED; };
    auto viewBottom = [&] {
        CRect r;
        View()->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r.bottom;
    };
    CRect client;
    frame->GetClientRect(&client);
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(frame->GetMenu()->GetSubMenu(2)->m_hMenu), 2);
    EXPECT_TRUE(checked());
    EXPECT_LT(viewBottom(), client.bottom);

    Command(ID_VIEW_STATUS_BAR);
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(frame->GetMenu()->GetSubMenu(2)->m_hMenu), 2);
    EXPECT_FALSE(frame->m_wndStatusLine.IsWindowVisible());
    EXPECT_FALSE(checked());
    EXPECT_EQ(viewBottom(), client.bottom);

    Command(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->m_wndStatusLine.IsWindowVisible());
    EXPECT_LT(viewBottom(), client.bottom);
}

TEST_F(NotesTest, SavedNotesOpenAgainWithTheirContentsAndTheFileInTheTitle)
{
    Command(ID_EDIT_ADD_LINE);
    Command(ID_EDIT_ADD_LINE);
    NotesLayout layout = Doc()->Layout();
    layout.heading = "Groceries";
    layout.linesPerPage = 7;
    layout.numbered = TRUE;
    layout.ink = 2;
    Doc()->SetLayout(layout);
    EXPECT_TRUE(Doc()->IsModified());

    const std::string path = dir.file("list.notes");
    {
        Responder answers;
        AnswerFileDialog(answers, path);
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_EQ(answers.records()[0].name, "GetSaveFileName");
    }
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Title(), "list.notes - Notes");

    // A new document forgets everything; opening the file brings it back.
    Command(ID_FILE_NEW);
    EXPECT_EQ(Title(), "Untitled - Notes");
    EXPECT_EQ(Doc()->Lines().GetSize(), 0);
    {
        Responder answers;
        AnswerFileDialog(answers, path);
        Command(ID_FILE_OPEN);
    }
    EXPECT_EQ(Title(), "list.notes - Notes");
    EXPECT_EQ(Doc()->GetPathName(), CString(path.c_str()));
    ASSERT_EQ(Doc()->Lines().GetSize(), 2);
    EXPECT_EQ(Doc()->Lines()[0], "Line 1");
    EXPECT_EQ(Doc()->Lines()[1], "Line 2");
    EXPECT_TRUE(Doc()->Layout() == layout);
    EXPECT_FALSE(Doc()->IsModified());

    // Edited and saved under its own name: no dialog this time.
    Command(ID_EDIT_ADD_LINE);
    {
        Responder answers;
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(answers.records().empty());
    }
    CNotesDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reread.Lines().GetSize(), 3);
}

TEST_F(NotesTest, AFileOfAnotherFormatIsRefusedWithAMessage)
{
    const std::string path = dir.file("other.notes");
    std::ofstream(path) << "SELECT * FROM orders;\n";
    Command(ID_EDIT_ADD_LINE);
    // The file first, then whether to keep the changes of the notes it replaces.
    Responder answers;
    AnswerFileDialog(answers, path);
    answers.press(IDNO).expecting("save the changes");
    answers.press(IDOK).expecting("not in the format");
    Command(ID_FILE_OPEN);
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(Title(), "Untitled - Notes");
    EXPECT_EQ(Doc()->Lines().GetSize(), 0);
    EXPECT_EQ(testsupport::readFile(path), "SELECT * FROM orders;\n") << "the refused file is left as it was";
}

TEST_F(NotesTest, TheStatusLineShowsThePromptOfTheMenuItemUnderTheSelection)
{
    std::vector<std::string> shown;
    // The prompt follows the selection once the menu's loop goes idle
    // (WM_ENTERIDLE): a pause of the user's lets that happen first.
    auto record = [&] {
        inject::wait(0);
        inject::then([&] { shown.push_back(StatusText()); });
    };
    UINT clearAllState = 0;
    inject::chord({VK_MENU}, 'E');  // the Edit menu, its first item selected
    record();
    inject::then([&] { clearAllState = frame->GetMenu()->GetMenuState(ID_EDIT_CLEAR_ALL, MF_BYCOMMAND); });
    inject::key(VK_DOWN);  // Clear All
    record();
    inject::key(VK_RIGHT);  // the View menu
    record();
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Settle();
    EXPECT_EQ(shown, (std::vector<std::string>{"Adds a line at the end of the notes",
                                               "Removes every line of the notes", "Shows or hides the status bar"}));
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_TRUE(clearAllState & MF_GRAYED) << "the document's update handler: nothing to clear";
}

TEST_F(NotesTest, AcceleratorsRunTheirCommands)
{
    inject::chord({VK_CONTROL}, 'L');
    inject::chord({VK_CONTROL}, 'L');
    Settle();
    ASSERT_EQ(Doc()->Lines().GetSize(), 2);
    EXPECT_EQ(Doc()->Lines()[1], "Line 2");
    EXPECT_TRUE(Doc()->IsModified());

    // Ctrl+N asks about the changes first; No drops them.
    Responder answers;
    answers.press(IDNO).expecting("save the changes to Untitled");
    inject::chord({VK_CONTROL}, 'N');
    Settle();
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(Doc()->Lines().GetSize(), 0);
}
