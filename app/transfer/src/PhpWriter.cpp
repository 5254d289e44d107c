#include "transfer/PhpWriter.h"

#include "transfer/HtmlWriter.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

const char kNoFields[] = "No fields added to form.";

CString FolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('/');
    return nSlash < 0 ? CString() : strPath.Left(nSlash + 1);
}

CString FileOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('/');
    return nSlash < 0 ? strPath : strPath.Mid(nSlash + 1);
}

bool IsInside(const CString& strPath, const CString& strFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(strFolder.IsEmpty() ? "." : strFolder.str()), error);
    const fs::path file = fs::weakly_canonical(fs::absolute(strPath.str()), error);
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;
        if (p == file.end() || *f != *p)
            return false;
    }
    return true;
}

} // namespace

CPHPScriptWriter::~CPHPScriptWriter()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

CString CPHPScriptWriter::ColumnName(const CString& strColumn)
{
    const int nDot = strColumn.ReverseFind('.');
    return nDot < 0 ? strColumn : strColumn.Mid(nDot + 1);
}

CString CPHPScriptWriter::TableName(const CString& strColumn)
{
    const int nDot = strColumn.ReverseFind('.');
    return nDot < 0 ? CString() : strColumn.Left(nDot);
}

CString CPHPScriptWriter::HtmlEscape(const CString& strText)
{
    return CHtmlTableWriter::Escape(strText);
}

CString CPHPScriptWriter::PhpString(const CString& strText)
{
    CString strBody = strText;
    strBody.Replace("\\", "\\\\");
    strBody.Replace("'", "\\'");
    return "'" + strBody + "'";
}

CString CPHPScriptWriter::QuoteName(const CString& strName) const
{
    const char q = m_pData->EngineType == 1 ? '"' : '`';
    CString strBody = strName;
    strBody.Replace(CString(q, 1), CString(q, 2));
    return CString(q, 1) + strBody + CString(q, 1);
}

CString CPHPScriptWriter::QualifiedTable(const CString& strTable) const
{
    const int nDot = strTable.ReverseFind('.');
    if (nDot < 0)
        return QuoteName(strTable);
    return QuoteName(strTable.Left(nDot)) + "." + QuoteName(strTable.Mid(nDot + 1));
}

void CPHPScriptWriter::Write(const CString& strText)
{
    if (m_pFile)
        std::fwrite(strText.GetString(), 1, size_t(strText.GetLength()), m_pFile);
}

CString CPHPScriptWriter::Echo(const CString& strHtml, const CString& strIndent) const
{
    return strIndent + "echo " + PhpString(strHtml) + ", \"\\n\";\n";
}

CString CPHPScriptWriter::Parameterised(const CString& strQuery, CStringArray& bound) const
{
    CString strOut;
    const int n = strQuery.GetLength();
    for (int i = 0; i < n;) {
        const bool bQuoted = strQuery[i] == '\'' && i + 1 < n && strQuery[i + 1] == '$';
        const int nDollar = bQuoted ? i + 1 : i;
        if (strQuery[nDollar] != '$') {
            strOut += strQuery[i++];
            continue;
        }
        int nEnd = nDollar + 1;
        while (nEnd < n && (isalnum((unsigned char)strQuery[nEnd]) || strQuery[nEnd] == '_'))
            ++nEnd;
        const CString strName = strQuery.Mid(nDollar + 1, nEnd - nDollar - 1);
        int nField = -1;
        for (int f = 0; f < m_pData->FormFields.GetSize() && nField < 0; ++f)
            if (!strName.IsEmpty() && ColumnName(m_pData->FormFields[f].Column) == strName)
                nField = f;
        if (nField < 0) {
            strOut += strQuery[i++];
            continue;
        }
        CString strPlaceholder;
        strPlaceholder.Format(":p%d", nField);
        bool bKnown = false;
        for (int b = 0; b < bound.GetSize(); ++b)
            bKnown = bKnown || bound[b] == strPlaceholder;
        if (!bKnown)
            bound.Add(strPlaceholder);
        strOut += strPlaceholder;
        i = nEnd;
        if (bQuoted && i < n && strQuery[i] == '\'')
            ++i;
    }
    return strOut;
}

BOOL CPHPScriptWriter::WriteConnectScript(const CString& strPath)
{
    const CPHPScriptData& d = *m_pData;
    if (d.CredentialsPath.IsEmpty() || IsInside(d.CredentialsPath, FolderOf(d.SearchScriptPath))) {
        m_strError = "The database login must be kept in a file outside the web folder.";
        return FALSE;
    }
    CString strDsn;
    if (d.EngineType == 1)
        strDsn.Format("pgsql:host=%s;port=%s;dbname=%s", d.Host.GetString(), d.Port.GetString(), d.Database.GetString());
    else
        strDsn.Format("mysql:host=%s;port=%s;dbname=%s;charset=utf8mb4", d.Host.GetString(), d.Port.GetString(),
                      d.Database.GetString());
    std::FILE* pLogin = std::fopen(d.CredentialsPath, "wb");
    if (!pLogin) {
        m_strError.Format("Error creating file '%s'.", d.CredentialsPath.GetString());
        return FALSE;
    }
    ::chmod(d.CredentialsPath, 0640);
    const CString strLogin = "<?php\n// The login of the generated pages; keep this file out of the web folder.\nreturn [\n"
                             "    'dsn' => " + PhpString(strDsn) + ",\n    'user' => " + PhpString(d.User) +
                             ",\n    'password' => " + PhpString(d.Password) + ",\n];\n";
    std::fwrite(strLogin.GetString(), 1, size_t(strLogin.GetLength()), pLogin);
    std::fclose(pLogin);

    std::FILE* pFile = std::fopen(strPath, "wb");
    if (!pFile) {
        m_strError.Format("Error creating file '%s'.", strPath.GetString());
        return FALSE;
    }
    const CString strScript =
        "<?php\n"
        "   $login = require " + PhpString(std::filesystem::absolute(d.CredentialsPath.str()).string().c_str()) + ";\n"
        "   try {\n"
        "      $db = new PDO($login['dsn'], $login['user'], $login['password'],\n"
        "                    [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_EMULATE_PREPARES => false]);\n"
        "   } catch (PDOException $e) {\n"
        "      die(\"Error connecting to the Server\");\n"
        "   }\n";
    std::fwrite(strScript.GetString(), 1, size_t(strScript.GetLength()), pFile);
    std::fclose(pFile);
    return TRUE;
}

void CPHPScriptWriter::WriteParameterChecks()
{
    if (m_pData->FormFields.GetSize() == 0) {
        m_strError = kNoFields;
        return;
    }
    for (int i = 0; i < m_pData->FormFields.GetSize(); ++i) {
        const PHPFormField& field = m_pData->FormFields[i];
        if (field.Control == PHPCONTROL_BUTTON || field.Control == PHPCONTROL_CHECKBOX)
            continue;
        Write("   if( !isset($_POST[" + PhpString(ColumnName(field.Column)) + "]) )\n");
        Write("       die(\"Error loading this page. Parameters not informed.\");\n");
    }
}

int CPHPScriptWriter::BeginPage(const CString& strPath, const CString& strTitle, BOOL bWriteConnect,
                                BOOL bCheckParameters)
{
    const CPHPScriptData& d = *m_pData;
    m_strHeaderBack = CHtmlTableWriter::FormatColour(d.HeaderBack);
    m_strHeaderFore = CHtmlTableWriter::FormatColour(d.HeaderFore);
    m_strResultsBack = CHtmlTableWriter::FormatColour(d.ResultsBack);
    m_strResultsFore = CHtmlTableWriter::FormatColour(d.ResultsFore);
    m_strHeaderAlign = d.HeaderAlign == 1 ? "LEFT" : d.HeaderAlign == 2 ? "RIGHT" : "CENTER";
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
    if (bWriteConnect && !WriteConnectScript(FolderOf(strPath) + "connect.php"))
        return 0;
    m_pFile = std::fopen(strPath, "wb");
    if (!m_pFile)
        return 0;
    if (bWriteConnect) {
        Write("<?php\n   require_once __DIR__ . '/connect.php';\n");
        if (bCheckParameters)
            WriteParameterChecks();
        Write("?>\n");
    }
    Write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n");
    Write("<meta name=\"GENERATOR\" content=\"Tarnwick Ostrel 2.0\">\n");
    Write("<title>" + HtmlEscape(strTitle) + "</title>\n</head>\n<body>\n");
    return 1;
}

void CPHPScriptWriter::EndPage()
{
    Write("</body>\n</html>\n");
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

void CPHPScriptWriter::WriteSearchForm()
{
    const CPHPScriptData& d = *m_pData;
    if (d.FormFields.GetSize() == 0) {
        m_strError = kNoFields;
        return;
    }
    const CString strButtons =
        "    <tr>\n      <td width=\"50%\">\n"
        "        <p align=\"left\"><font face=\"Arial\" size=\"2\"><input type=\"submit\" value=\"Send Data\" name=\"go\"></font></td>\n"
        "      <td width=\"50%\">\n"
        "        <p align=\"right\"><font face=\"Arial\" size=\"2\"><input type=\"reset\" value=\"Clear Form\" name=\"clear\"></font></td>\n"
        "    </tr>\n";
    Write("<form method=\"POST\" action=\"" + HtmlEscape(d.PageName) + "\" name=\"" + HtmlEscape(d.FormName) + "\">\n");
    Write("<div align=\"center\">\n     <center>\n     <table border=\"0\" cellpadding=\"0\" cellspacing=\"1\" width=\"50%\">\n");
    for (int i = 0; i < d.FormFields.GetSize(); ++i) {
        const PHPFormField& field = d.FormFields[i];
        const CString strName = HtmlEscape(ColumnName(field.Column));
        const CString strLabel = HtmlEscape(field.Label);
        switch (field.Control) {
        case PHPCONTROL_TEXT:
        case PHPCONTROL_PASSWORD:
            Write("  <tr>\n     <td width=\"50%\"><font face=\"Arial\" size=\"2\">" + strLabel + "</font></td>\n");
            Write(CString("     <td width=\"50%\"><font face=\"Arial\" size=\"2\"><input type=\"") +
                  (field.Control == PHPCONTROL_PASSWORD ? "password" : "text") + "\" name=\"" + strName +
                  "\" size=\"20\" value=\"" + HtmlEscape(field.Value) + "\"></font></td>\n  </tr>\n");
            break;
        case PHPCONTROL_COMBOBOX: {
            Write("  <tr>\n    <td width=\"50%\"><font face=\"Arial\" size=\"2\">" + strLabel + "</font></td>\n");
            Write("    <td width=\"50%\"><font face=\"Arial\" size=\"2\"><select size=\"1\" name=\"" + strName + "\">\n");
            CStringArray items;
            for (CString strRest = field.Value; !strRest.IsEmpty();) {
                const int nBar = strRest.Find('|');
                items.Add(nBar < 0 ? strRest : strRest.Left(nBar));
                strRest = nBar < 0 ? CString() : strRest.Mid(nBar + 1);
            }
            for (int k = 0; k < items.GetSize(); ++k) {
                const int nSemi = items[k].Find(';');
                const CString strValue = nSemi < 0 ? CString() : items[k].Left(nSemi);
                const CString strText = nSemi < 0 ? items[k] : items[k].Mid(nSemi + 1);
                Write("     <option value=\"" + HtmlEscape(strValue) + "\">" + HtmlEscape(strText) + "</option>\n");
            }
            Write("      </select></font></td>\n  </tr>\n");
            break;
        }
        case PHPCONTROL_CHECKBOX:
            Write("  <tr>\n    <td width=\"50%\"><font face=\"Arial\" size=\"2\">" + strLabel + "</font></td>\n");
            Write("    <td width=\"50%\"><font face=\"Arial\" size=\"2\"><input type=\"checkbox\" name=\"" + strName +
                  "\" value=\"ON\" checked></font></td>\n  </tr>\n");
            break;
        case PHPCONTROL_RADIOBOX: {
            Write("      <tr>\n        <td width=\"50%\"><font face=\"Arial\" size=\"2\">" + strLabel + "</font></td>\n");
            Write("        <td width=\"50%\"><font face=\"Arial\" size=\"2\">");
            for (CString strRest = field.Value; !strRest.IsEmpty();) {
                const int nBar = strRest.Find('|');
                const CString strItem = HtmlEscape(nBar < 0 ? strRest : strRest.Left(nBar));
                Write("     <input type=\"radio\" value=\"" + strItem + "\" name=\"" + strName + "\">" + strItem + "\n");
                strRest = nBar < 0 ? CString() : strRest.Mid(nBar + 1);
            }
            Write("</font></td>\n      </tr>\n");
            break;
        }
        case PHPCONTROL_BUTTON:
            Write(strButtons);
            break;
        default:
            break;
        }
    }
    Write(strButtons);
    Write("     </table>\n     </center>\n</div>\n</form>\n");
}

void CPHPScriptWriter::WriteQueryRun(const CString& strIndent)
{
    CStringArray bound;
    const CString strQuery = Parameterised(m_pData->Query, bound);
    Write(strIndent + "$query  = " + PhpString(strQuery) + ";\n");
    Write(strIndent + "try {\n");
    Write(strIndent + "   $result = $db->prepare($query);\n");
    CString strValues;
    for (int b = 0; b < bound.GetSize(); ++b) {
        const int nField = atoi(bound[b].Mid(2));
        const CString strName = ColumnName(m_pData->FormFields[nField].Column);
        strValues += (b ? ", " : "") + PhpString(bound[b]) + " => $_POST[" + PhpString(strName) + "] ?? ''";
    }
    Write(strIndent + "   $result->execute([" + strValues + "]);\n");
    Write(strIndent + "} catch (PDOException $e) {\n");
    Write(strIndent + "   die(\"Error executing query\");\n");
    Write(strIndent + "}\n");
}

namespace {

CString ValueOf(const CString& strName)
{
    return "htmlspecialchars((string)$row[" + CPHPScriptWriter::PhpString(strName) + "], ENT_QUOTES, 'UTF-8')";
}

} // namespace

void CPHPScriptWriter::WriteResultsPage()
{
    const CPHPScriptData& d = *m_pData;
    Write("<div align=\"center\">\n     <center>\n     <table border=\"0\" cellpadding=\"0\" cellspacing=\"1\" width=\"100%\">\n<?php\n");
    WriteQueryRun("    ");
    Write("     echo \"<tr>\";\n");
    for (int i = 0; i < d.ResultColumns.GetSize(); ++i)
        Write("     echo " +
              PhpString("<td align=" + m_strHeaderAlign + " bgcolor='#" + m_strHeaderBack +
                        "'><font face='Arial' size='2' color='#" + m_strHeaderFore + "'>" +
                        HtmlEscape(d.ResultColumns[i].Label) + "</font></td>") +
              ";\n");
    Write("     echo \"</tr>\";\n");
    Write("     while( $row = $result->fetch(PDO::FETCH_ASSOC) )\n     {\n");
    Write("        echo \"<tr>\";\n");
    for (int i = 0; i < d.ResultColumns.GetSize(); ++i) {
        const PHPResultColumn& column = d.ResultColumns[i];
        const CString strAlign = column.Align.IsEmpty() ? CString("LEFT") : column.Align;
        Write("        echo " +
              PhpString(" <td align='" + HtmlEscape(strAlign) + "' bgcolor='#" + m_strResultsBack +
                        "'><font face='Arial' size='2' color='#" + m_strResultsFore + "'>") +
              " . " + ValueOf(ColumnName(column.Column)) + " . '</font></td>';\n");
    }
    Write("        echo \"</tr>\\n\";\n     }\n");
    Write("     $result = null;\n     $db = null;\n?>\n     </table>\n     </center>\n</div>\n");
}

void CPHPScriptWriter::WriteFormPage()
{
    const CPHPScriptData& d = *m_pData;
    const CString strCell = "<td bgcolor=\"#" + m_strResultsBack + "\" width=\"50%\"><font face=\"Arial\" size=\"2\" color=\"#" +
                            m_strResultsFore + "\">";
    Write("<div align=\"center\">\n     <center>\n<?php\n");
    WriteQueryRun("    ");
    Write("     while( $row = $result->fetch(PDO::FETCH_ASSOC) )\n     {\n");
    const CString strIndent = "        ";
    Write(Echo("<form method=\"POST\" action=\"" + HtmlEscape(FileOf(d.UpdateScriptPath)) + "\" name=\"" +
                   HtmlEscape(d.FormName) + "\">",
               strIndent));
    Write(Echo("     <table border=\"0\" cellpadding=\"0\" cellspacing=\"1\" width=\"50%\">", strIndent));
    Write(Echo("       <tr>", strIndent));
    Write(Echo("         <td bgcolor = \"#" + m_strHeaderBack + "\" width=\"50%\"><font face=\"Arial\" size=\"2\" color=\"#" +
                   m_strHeaderFore + "\">Field</font></td>",
               strIndent));
    Write(Echo("         <td bgcolor = \"#" + m_strHeaderBack + "\" width=\"50%\"><font face=\"Arial\" size=\"2\" color=\"#" +
                   m_strHeaderFore + "\">Property</font></td>",
               strIndent));
    Write(Echo("       </tr>", strIndent));
    for (int i = 0; i < d.ResultColumns.GetSize(); ++i) {
        const PHPResultColumn& column = d.ResultColumns[i];
        const CString strName = ColumnName(column.Column);
        Write(Echo("  <tr>", strIndent));
        Write(Echo("     " + strCell + HtmlEscape(column.Label) + "</font></td>", strIndent));
        if (column.ReadOnly)
            Write(strIndent + "echo " + PhpString("     " + strCell) + " . " + ValueOf(strName) +
                  " . \"</font></td>\\n\";\n");
        else
            Write(strIndent + "echo " +
                  PhpString("     " + strCell + "<input type=\"text\" name=\"" + HtmlEscape(strName) +
                            "\" size=\"20\" value=\"") +
                  " . " + ValueOf(strName) + " . \"\\\"></font></td>\\n\";\n");
        Write(Echo("  </tr>", strIndent));
    }
    // The record is found again by the form's fields: their values in this
    // row when the query shows them, else what was searched for.
    for (int i = 0; i < d.FormFields.GetSize(); ++i) {
        const PHPFormField& field = d.FormFields[i];
        if (field.Control == PHPCONTROL_BUTTON)
            continue;
        const CString strName = ColumnName(field.Column);
        const CString strKey = PhpString(strName);
        Write(strIndent + "echo " +
              PhpString("     <input type=\"hidden\" name=\"key_" + HtmlEscape(strName) + "\" value=\"") +
              " . htmlspecialchars((string)(array_key_exists(" + strKey + ", $row) ? $row[" + strKey +
              "] : ($_POST[" + strKey + "] ?? '')), ENT_QUOTES, 'UTF-8') . \"\\\">\\n\";\n");
    }
    Write(Echo("    <tr>", strIndent));
    Write(Echo("      <td bgcolor = \"#" + m_strResultsBack + "\" width=\"50%\">", strIndent));
    Write(Echo("        <p align=\"left\"><font face=\"Arial\" size=\"2\" color=\"#" + m_strResultsFore +
                   "\"><input type=\"submit\" value=\"Send Data\" name=\"go\"></font></td>",
               strIndent));
    Write(Echo("      <td bgcolor = \"#" + m_strResultsBack + "\" width=\"50%\">", strIndent));
    Write(Echo("        <p align=\"left\"><font face=\"Arial\" size=\"2\" color=\"#" + m_strResultsFore +
                   "\"><input type=\"reset\" value=\"Clear Form\" name=\"clear\"></font></td>",
               strIndent));
    Write(Echo("    </tr>", strIndent));
    Write(Echo("     </table>", strIndent));
    Write(Echo("</form>", strIndent));
    Write("     }\n     $result = null;\n     $db = null;\n?>\n\n     </center>\n</div>\n");
}

BOOL CPHPScriptWriter::WriteUpdatePage()
{
    const CPHPScriptData& d = *m_pData;
    if (d.ResultColumns.GetSize() == 0 || d.FormFields.GetSize() == 0) {
        m_strError = kNoFields;
        return FALSE;
    }
    std::FILE* pFile = std::fopen(d.UpdateScriptPath, "wb");
    if (!pFile) {
        m_strError.Format("Error creating file '%s'.", d.UpdateScriptPath.GetString());
        return FALSE;
    }
    std::swap(pFile, m_pFile);
    Write("<?php\n   require_once __DIR__ . '/connect.php';\n");
    CString strSet, strWhere, strValues;
    int nSet = 0;
    for (int i = 0; i < d.ResultColumns.GetSize(); ++i) {
        const PHPResultColumn& column = d.ResultColumns[i];
        if (column.ReadOnly)
            continue;
        const CString strName = ColumnName(column.Column);
        Write("   if( !isset($_POST[" + PhpString(strName) + "]) )\n   {\n");
        Write("      die(" + PhpString("Invalid Content for field '" + HtmlEscape(column.Label) + "'.") + ");\n   }\n");
        CString strPlaceholder;
        strPlaceholder.Format(":s%d", nSet++);
        strSet += (strSet.IsEmpty() ? "" : ",\n\t\t\t\t\t\t") + QuoteName(strName) + " = " + strPlaceholder;
        strValues += (strValues.IsEmpty() ? "" : ", ") + PhpString(strPlaceholder) + " => $_POST[" + PhpString(strName) + "]";
    }
    int nWhere = 0;
    for (int i = 0; i < d.FormFields.GetSize(); ++i) {
        const PHPFormField& field = d.FormFields[i];
        if (field.Control == PHPCONTROL_BUTTON)
            continue;
        const CString strName = ColumnName(field.Column);
        CString strPlaceholder;
        strPlaceholder.Format(":w%d", nWhere++);
        strWhere += (strWhere.IsEmpty() ? "" : " AND\n\t\t\t\t\t") + QuoteName(strName) + " = " + strPlaceholder;
        strValues += (strValues.IsEmpty() ? "" : ", ") + PhpString(strPlaceholder) + " => $_POST[" +
                     PhpString("key_" + strName) + "] ?? ''";
    }
    const CString strTable = QualifiedTable(TableName(d.ResultColumns[d.ResultColumns.GetSize() - 1].Column));
    Write("   // Update the table with the new content\n");
    Write("   try {\n      $result = $db->prepare(" + PhpString("UPDATE " + strTable + " SET " + strSet + "\n\t\t\tWHERE " + strWhere) +
          ");\n");
    Write("      $result->execute([" + strValues + "]);\n");
    Write("   } catch (PDOException $e) {\n      $result = false;\n   }\n");
    Write("   if( !$result )\n      die(\"Error updating table\");\n   else\n      echo(\"Table Updated Succesfully\");\n?>\n");
    std::swap(pFile, m_pFile);
    std::fclose(pFile);
    return TRUE;
}

BOOL CPHPScriptWriter::Generate()
{
    m_strError.Empty();
    const CPHPScriptData& d = *m_pData;
    BOOL bAll = TRUE;
    if (BeginPage(d.SearchScriptPath, d.Title, FALSE, FALSE)) {
        WriteSearchForm();
        EndPage();
    } else {
        bAll = FALSE;
    }
    if (BeginPage(d.PagePath, d.Title, TRUE, TRUE)) {
        if (d.ScriptType == PHPSCRIPT_EDIT)
            WriteFormPage();
        else
            WriteResultsPage();
        EndPage();
    } else {
        bAll = FALSE;
    }
    if (d.ScriptType == PHPSCRIPT_EDIT && !WriteUpdatePage())
        bAll = FALSE;
    return bAll && m_strError.IsEmpty();
}
