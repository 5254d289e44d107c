// LB_DIR: the names in a folder that match a pattern, as list items.
#include "controls/ListBox.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace controls {

LRESULT ListBox::addDirectory(UINT attributes, const char* pattern)
{
    if (!pattern || !hasStrings())
        return LB_ERR;
    std::string path = pattern;
    std::string folder = ".";
    std::string mask = path;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        mask = path.substr(slash + 1);
    }
    if (mask.empty())
        mask = "*";
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return LB_ERR;
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == ".")
            continue;
        std::string full = folder + "/" + name;
        struct stat st {};
        if (stat(full.c_str(), &st) != 0)
            continue;
        const bool isDir = S_ISDIR(st.st_mode);
        const bool hidden = name.size() > 1 && name[0] == '.' && name != "..";
        if (hidden && !(attributes & DDL_HIDDEN))
            continue;
        if (isDir) {
            // Folders are listed by name, whatever the pattern, in brackets.
            if (attributes & DDL_DIRECTORY)
                names.push_back("[" + name + "]");
            continue;
        }
        if (!S_ISREG(st.st_mode) || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        const bool readOnly = access(full.c_str(), W_OK) != 0;
        bool wanted;
        if (exclusive)
            wanted = (readOnly && (attributes & DDL_READONLY)) || (hidden && (attributes & DDL_HIDDEN));
        else
            wanted = !readOnly || (attributes & DDL_READONLY);
        if (wanted)
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    LRESULT last = LB_ERR;
    for (const std::string& n : names) {
        last = insert(-1, reinterpret_cast<LPARAM>(n.c_str()), (style() & LBS_SORT) != 0);
        if (last < 0 || !alive())
            return last;
    }
    return last;
}

} // namespace controls
