// The object pages' template, as the object operations hand it out.
#include "browser/ObjectOperations.h"
#include "shell/PageGenerators.h"

CString CObjectOperations::GetPageTemplate() { return BuildObjectPageTemplate("Ostrel.EXE"); }
