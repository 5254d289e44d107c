// CSQLMacroExpander: the markers of a statement text replaced by values
// before it runs.
//
// In this order: each "?" by a value the user types (prompted with the
// column name guessed from "name = ?"), "@TODAY", "@YESTERDAY",
// "@TOMORROW" by local calendar dates ("%Y-%m-%d"), the first "@FILEOPEN"
// and "@FILESAVE" by a path chosen in a file dialog, the first "@PIVOT(...)"
// removed, and each "@@name@@" by a value the user types. The expansion is
// textual: what the user types goes in as typed, exactly like typing it
// into the editor. Prompts go through a replaceable asker so that the
// expansion runs without dialogs in tests.
#pragma once

#include "base/String.h"

#include <ctime>
#include <functional>

class CSQLMacroExpander {
public:
    // Answers the value typed for a prompt (empty when cancelled).
    using Asker = std::function<CString(const CString& caption)>;
    // Answers the chosen path (empty when cancelled); bSave for a save dialog.
    using FileChooser = std::function<CString(BOOL bSave)>;

    explicit CSQLMacroExpander(CString strSQL);
    virtual ~CSQLMacroExpander();

    CString Expand();

    // Replacements for the dialogs and the clock (tests, scripted runs).
    void SetAsker(Asker asker) { m_Ask = std::move(asker); }
    void SetFileChooser(FileChooser chooser) { m_Choose = std::move(chooser); }
    void SetToday(time_t now) { m_Now = now; }

    // The column name guessed from the text before a "?" (with its leading
    // blank), empty when it does not end in "name =".
    static CString GuessFieldName(CString strPrefix);
    // The local calendar date nDays from the day of t, "%Y-%m-%d".
    static CString DateText(time_t t, int nDays);

private:
    CString AskValue(const CString& caption);
    CString ChooseFile(BOOL bSave);

    CString m_strSQL;
    Asker m_Ask;
    FileChooser m_Choose;
    time_t m_Now = 0;
};
