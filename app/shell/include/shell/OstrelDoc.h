// COstrelDoc: the document of the program's single-document template. The
// open document is the catalog: opening it opens the application's catalog
// on the file and loads the registered servers; closing it closes every
// connection and the catalog. New opens the user's own copy of the default
// catalog (the shipped one is copied into the user's data folder on the
// first start). The document itself holds no data and is never serialised.
#pragma once

#include "mfc/Mfc.h"

class COstrelDoc : public CDocument {
    DECLARE_DYNCREATE(COstrelDoc)
public:
    COstrelDoc();
    ~COstrelDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    void Serialize(CArchive& ar) override;

    // The catalog file version the program opens.
    static constexpr int kCatalogVersion = 2020;
    // The user's catalog: $XDG_DATA_HOME/ostrel/catalog.ddb (or
    // ~/.local/share/ostrel/catalog.ddb). On the first call it is copied
    // from the installation's DATA/catalog.ddb when missing. Empty when
    // neither exists.
    static CString GetDefaultCatalogPath();
    // The user's own data folder (the catalog copy, the button images);
    // empty when the user has no home.
    static CString GetUserDataFolder();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void CloseCatalog();
};
