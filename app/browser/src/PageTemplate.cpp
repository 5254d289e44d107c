// The object pages' template, as the object operations hand it out: its
// style sheet comes from the module that holds the program's resources
// (the language library while one is loaded).
#include "browser/ObjectOperations.h"
#include "shell/OstrelApp.h"
#include "shell/PageGenerators.h"

CString CObjectOperations::GetPageTemplate() { return BuildObjectPageTemplate(TheApp().GetResourceModuleName()); }
