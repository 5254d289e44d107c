// SHGetFileInfo: the kind of a file from its name and what the disk says,
// the kind's icons from the Tango theme in two system image lists, and the
// names and attributes.
#include "win/FileInfo.h"

#include "base/File.h"
#include "gdi/Icon.h"
#include "win/Icons.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Kind {
    const char* icon;      // the Tango icon (folder: places/, else mimetypes/)
    const char* typeName;  // what the shell calls it
};

// Index 0 is a folder, 1 an open folder; both lists hold the kinds in this order.
const Kind kKinds[] = {
    {"places/folder", "File Folder"},
    {"status/folder-open", "File Folder"},
    {"mimetypes/unknown", "File"},
    {"mimetypes/text-x-generic", "Text Document"},
    {"mimetypes/text-x-script", "SQL Script"},
    {"mimetypes/text-html", "HTML Document"},
    {"mimetypes/x-office-spreadsheet", "dBASE Table"},
    {"mimetypes/x-office-spreadsheet", "Paradox Table"},
    {"mimetypes/x-office-spreadsheet", "Access Database"},
    {"mimetypes/x-office-spreadsheet", "SQLite Database"},
    {"mimetypes/x-office-spreadsheet", "Excel Worksheet"},
    {"mimetypes/x-office-spreadsheet", "CSV File"},
    {"mimetypes/image-x-generic", "Image"},
    {"mimetypes/package-x-generic", "Compressed Archive"},
    {"mimetypes/x-office-document", "Document"},
    {"mimetypes/x-office-document", "PDF Document"},
    {"mimetypes/application-x-executable", "Application"},
    {"mimetypes/text-x-script", "Shell Script"},
};
constexpr int kFolder = 0, kOpenFolder = 1, kFile = 2, kProgram = 16;

struct Extension {
    const char* ext;
    int kind;
};
const Extension kExtensions[] = {
    {"txt", 3},  {"log", 3},  {"ini", 3},   {"cfg", 3},  {"md", 3},    {"sql", 4},    {"ddl", 4},
    {"htm", 5},  {"html", 5}, {"dbf", 6},   {"db", 7},   {"px", 7},    {"mdb", 8},    {"accdb", 8},
    {"sqlite", 9}, {"sqlite3", 9}, {"db3", 9}, {"xls", 10}, {"xlsx", 10}, {"csv", 11}, {"png", 12},
    {"jpg", 12}, {"jpeg", 12}, {"gif", 12}, {"bmp", 12}, {"ico", 12}, {"svg", 12}, {"zip", 13},
    {"gz", 13},  {"tgz", 13}, {"bz2", 13},  {"xz", 13},  {"7z", 13},  {"tar", 13},   {"doc", 14},
    {"docx", 14}, {"odt", 14}, {"rtf", 14}, {"pdf", 15}, {"exe", 16}, {"sh", 17},
};

int KindOfName(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    if (dot == std::string::npos || dot + 1 >= base.size())
        return kFile;
    std::string ext = base.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const Extension& e : kExtensions)
        if (ext == e.ext)
            return e.kind;
    return kFile;
}

// A plain sheet with a folded corner, for a kind the theme lacks.
QImage DrawnSheet(int size, bool folder)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const qreal s = size / 16.0;
    if (folder) {
        p.setPen(QColor(128, 96, 16));
        p.setBrush(QColor(236, 196, 80));
        p.drawRect(QRectF(1 * s, 4 * s, 14 * s - 1, 10 * s - 1));
    } else {
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3 * s, 1 * s, 10 * s - 1, 14 * s - 1));
    }
    return img;
}

HICON IconOf(const QImage& source, int size)
{
    QImage color = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    QImage mask(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(color.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < size; ++x)
            m[x] = qAlpha(c[x]) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    gdi::IconImage image;
    image.color = color;
    image.mask = mask;
    image.hasAlpha = true;
    image.isIcon = true;
    image.width = size;
    image.height = size;
    return gdi::MakeIcon(std::move(image));
}

QImage ThemeImage(int kind, int size)
{
    const std::string path =
        std::string("/usr/share/icons/Tango/") + (size <= 16 ? "16x16/" : "32x32/") + kKinds[kind].icon + ".png";
    QImage img(QString::fromStdString(path));
    if (img.isNull())
        img = DrawnSheet(size, kind == kFolder || kind == kOpenFolder);
    return img;
}

struct SystemLists {
    HIMAGELIST small = nullptr;
    HIMAGELIST large = nullptr;
};

// The system image lists, made on first use and kept for the run.
SystemLists& Lists()
{
    static SystemLists lists;
    static std::once_flag once;
    std::call_once(once, [] {
        lists.small = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, static_cast<int>(std::size(kKinds)), 4);
        lists.large = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, static_cast<int>(std::size(kKinds)), 4);
        for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k) {
            for (auto [list, size] : {std::pair{lists.small, 16}, std::pair{lists.large, 32}}) {
                HICON icon = IconOf(ThemeImage(k, size), size);
                ImageList_AddIcon(list, icon);
                DestroyIcon(icon);
            }
        }
    });
    return lists;
}

void Copy(char* dst, size_t room, const std::string& text)
{
    const size_t n = std::min(room - 1, text.size());
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

} // namespace

DWORD_PTR SHGetFileInfo(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFO* psfi, UINT cbFileInfo, UINT uFlags)
{
    if (!pszPath || (uFlags & SHGFI_PIDL))
        return 0;
    const std::string path = pszPath;
    bool folder = false;
    bool executable = false;
    bool readOnly = false;
    bool link = false;
    if (uFlags & SHGFI_USEFILEATTRIBUTES) {
        folder = (dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        readOnly = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    } else {
        struct stat st;
        if (path.empty() || ::stat(path.c_str(), &st) != 0)
            return 0;
        folder = S_ISDIR(st.st_mode);
        executable = !folder && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
        readOnly = ::access(path.c_str(), W_OK) != 0;
        struct stat lst;
        link = ::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    }
    int kind = folder ? ((uFlags & SHGFI_OPENICON) ? kOpenFolder : kFolder) : KindOfName(path);
    if (!folder && executable && kind == kFile)
        kind = kProgram;

    const bool wantsInfo = uFlags & (SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES |
                                     SHGFI_SYSICONINDEX | SHGFI_ICONLOCATION);
    if (wantsInfo && (!psfi || cbFileInfo < sizeof(SHFILEINFO)))
        return 0;
    if (uFlags & SHGFI_EXETYPE)
        return 0;  // no programs of that other kind here
    DWORD_PTR answer = 1;
    const bool small = (uFlags & SHGFI_SMALLICON) != 0;
    if (uFlags & (SHGFI_ICON | SHGFI_SYSICONINDEX)) {
        psfi->iIcon = kind;
        SystemLists& lists = Lists();
        if (uFlags & SHGFI_ICON)
            psfi->hIcon = ImageList_GetIcon(small ? lists.small : lists.large, kind, ILD_NORMAL);
        if (uFlags & SHGFI_SYSICONINDEX)
            answer = reinterpret_cast<DWORD_PTR>(small ? lists.small : lists.large);
    }
    if (uFlags & SHGFI_DISPLAYNAME) {
        std::string name = path;
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        const size_t slash = name.find_last_of('/');
        if (slash != std::string::npos && name.size() > 1)
            name = name.substr(slash + 1);
        Copy(psfi->szDisplayName, sizeof psfi->szDisplayName, name);
    }
    if (uFlags & SHGFI_TYPENAME)
        Copy(psfi->szTypeName, sizeof psfi->szTypeName, kKinds[kind].typeName);
    if (uFlags & SHGFI_ATTRIBUTES) {
        DWORD a = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK;
        if (folder)
            a |= SFGAO_FOLDER;
        if (readOnly)
            a |= SFGAO_READONLY;
        else
            a |= SFGAO_CANRENAME | SFGAO_CANDELETE;
        if (link)
            a |= SFGAO_LINK;
        const size_t slash = path.find_last_of('/');
        if (path.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0)
            a |= SFGAO_HIDDEN;
        psfi->dwAttributes = a;
    }
    if (uFlags & SHGFI_ICONLOCATION) {
        psfi->iIcon = kind;
        Copy(psfi->szDisplayName, sizeof psfi->szDisplayName,
             std::string("/usr/share/icons/Tango/") + (small ? "16x16/" : "32x32/") + kKinds[kind].icon + ".png");
    }
    return answer;
}
