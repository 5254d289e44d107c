// What the customise pages share: their dialog templates and texts live in
// the toolkit's own module, and the pages reach the sheet that holds them
// (its option bits and its command catalogue) through these functions, so
// that a page also works, with fewer choices, in a plain property sheet.
#pragma once

#include "mfc/Mfc.h"

// The page's dialog comes from the toolkit's resources.
void KitUseToolkitTemplate(CPropertyPage& page, UINT nIDTemplate);
// A string of the toolkit's table, or the default when it has none.
CString KitLoadText(UINT nID, LPCTSTR lpszDefault);
// Yes/No with the question icon; TRUE for Yes.
BOOL KitAskYesNo(const CString& strQuestion);

// The option bits of the customise sheet the page is in; all four display
// bits outside one.
UINT KitSheetOptions(const CPropertyPage& page);
// The catalogue's categories into a combo box, "All Commands" last; FALSE
// when the page is in no customise sheet.
BOOL KitSheetFillCategoryCombo(const CPropertyPage& page, CComboBox& combo, BOOL bAddEmpty);
// Every catalogued command into a list box (command id as item data).
BOOL KitSheetFillAllCommandsList(const CPropertyPage& page, CListBox& list);
// The catalogue's text of a command, null when it is not catalogued.
LPCTSTR KitSheetFindCommandText(const CPropertyPage& page, UINT nCmd);
// The name of the category that holds every command.
CString KitSheetAllCommandsName(const CPropertyPage& page);

// The frame the page's sheet customises: the sheet's parent, else the
// application's main window when it is a frame; null without one.
CFrameWnd* KitPageFrame(const CPropertyPage& page);

// The icon a page shows for a menu or an accelerator set: the resource
// icon of that id, the window's class icon, else the system application
// icon.
HICON KitResourceIcon(UINT nIDResource);
HICON KitWindowClassIcon(CWnd* pWnd);

class CKitToolbarButton;
// The text a page lists for a catalogue button: its customise-list text
// when it has one and the plain text would be ambiguous (the category is
// "All Commands", or another button of the category has the same text),
// else its text.
CString KitCatalogueListText(const CKitToolbarButton& button, const CObList& category, BOOL bAllCommands);
