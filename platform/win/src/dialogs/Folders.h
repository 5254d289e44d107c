// The file system as the file and folder dialogs show it: folder listings,
// filters and their patterns, and the paths the user types.
#pragma once

#include <string>
#include <vector>

namespace dialogs {

struct FolderEntry {
    std::string name;
    bool folder = false;
};

// The folders (first) and the files of `path` whose names match one of
// `patterns` (all files when empty; none when filesToo is false), each part
// sorted without regard to case. Names starting with "." count as hidden.
// FALSE when the folder cannot be read.
bool ListFolder(const std::string& path, const std::vector<std::string>& patterns, bool filesToo, bool showHidden,
                std::vector<FolderEntry>& out);

// A filter of the file dialogs: "Text Files (*.txt)" and its patterns.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
// Both forms: NUL-separated pairs ended by an empty string, or "|"-separated
// ones as the framework passes them.
std::vector<FileFilter> ParseFilters(const char* filter);
std::vector<std::string> SplitPatterns(const std::string& patterns);
// Wildcards as Windows reads them: '*' and '?', without regard to case;
// "*.*" matches every name, also one without a dot.
bool MatchesPattern(const std::string& name, const std::string& pattern);
bool HasWildcards(const std::string& text);

// A typed name made absolute against `folder` ("~" is the home folder);
// "." and ".." are resolved, the result has no trailing "/".
std::string ResolvePath(const std::string& folder, const std::string& typed);
std::string ParentOf(const std::string& path);
std::string NameOf(const std::string& path);
// The folders from the root down to `path`, each a full path.
std::vector<std::string> AncestorsOf(const std::string& path);
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);
std::string CurrentFolder();
std::string HomeFolder();

} // namespace dialogs
