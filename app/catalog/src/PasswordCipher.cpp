#include "PasswordCipher.h"

#include "base/UserFiles.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace catalog_detail {

namespace {

// Marks a sealed value. A password typed by a user is not going to begin
// with it, so an old plain-text value is never mistaken for a sealed one.
const char kSealedMarker[] = "$ostrel-sealed-1$";
const char kKeyFileName[] = "catalog.key";
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

bool ReadExactly(int fd, unsigned char* p, size_t n)
{
    while (n > 0) {
        ssize_t got = read(fd, p, n);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

CString Describe(const char* what, const std::string& path, int nErrno)
{
    CString text;
    text.Format("%s %s: %s", what, path.c_str(), strerror(nErrno));
    return text;
}

// The key of the current key file, read once per file: tests point the
// configuration folder elsewhere between cases, the program never does.
class KeyStore {
public:
    // Reads the key file; with bCreate, makes it first when there is none.
    bool Get(bool bCreate, unsigned char* pKey, CString& strError)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (sodium_init() < 0) {
            strError = "The encryption library could not be initialised.";
            return false;
        }
        std::string path = std::string(UserConfigFolder()) + "/" + kKeyFileName;
        if (m_bLoaded && path == m_path) {
            memcpy(pKey, m_key, sizeof m_key);
            return true;
        }
        m_bLoaded = false;
        if (!Read(path, strError)) {
            if (errno != ENOENT || !bCreate || !Create(path, strError))
                return false;
        }
        m_path = path;
        m_bLoaded = true;
        memcpy(pKey, m_key, sizeof m_key);
        return true;
    }

private:
    // errno is ENOENT afterwards when the only trouble is that there is no file.
    bool Read(const std::string& path, CString& strError)
    {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            int nErrno = errno;
            strError = Describe("Cannot read the password key", path, nErrno);
            errno = nErrno;
            return false;
        }
        struct stat st;
        bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(sizeof m_key) &&
                  ReadExactly(fd, m_key, sizeof m_key);
        // A key that others can read protects nothing; it is ours, so close
        // it up again.
        if (ok && (st.st_mode & 077) != 0)
            fchmod(fd, 0600);
        close(fd);
        if (!ok) {
            // Replacing a damaged key would lose every password sealed under
            // it for good, so it is left for the user to look at.
            strError.Format("The password key %s is damaged: it is not a file of %d bytes.", path.c_str(),
                            int(sizeof m_key));
            errno = EINVAL;
            return false;
        }
        return true;
    }

    // The key is written in full under a temporary name and then linked into
    // place, so no reader ever sees half a key; when another program made
    // one meanwhile, its key wins and is read back.
    bool Create(const std::string& path, CString& strError)
    {
        std::string folder = path.substr(0, path.rfind('/'));
        if (!MakeFolderPath(folder)) {
            strError = Describe("Cannot make the folder for the password key", folder, errno);
            return false;
        }
        randombytes_buf(m_key, sizeof m_key);
        const int nErrno = WriteFileAtomically(path, m_key, sizeof m_key, AtomicPlacement::KeepExisting);
        if (nErrno == 0)
            return true;
        sodium_memzero(m_key, sizeof m_key);
        if (nErrno == EEXIST)
            return Read(path, strError);
        strError = Describe("Cannot write the password key", path, nErrno);
        return false;
    }

    std::mutex m_mutex;
    std::string m_path;
    bool m_bLoaded = false;
    unsigned char m_key[crypto_secretbox_KEYBYTES] = {};
};

KeyStore& Keys()
{
    static KeyStore store;
    return store;
}

} // namespace

CString UserConfigFolder()
{
    if (const char* dir = getenv("OSTREL_CONFIG_DIR"); dir && *dir)
        return dir;
    return CString(UserSettingsFolder());
}

BOOL IsSealedPassword(const CString& strStored)
{
    return strncmp(strStored, kSealedMarker, sizeof kSealedMarker - 1) == 0;
}

BOOL SealPassword(const CString& strPassword, CString& strSealed, CString& strError)
{
    if (strPassword.IsEmpty()) {
        strSealed.Empty();
        return TRUE;
    }
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!Keys().Get(true, key, strError))
        return FALSE;

    size_t nPlain = size_t(strPassword.GetLength());
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + nPlain);
    unsigned char* pNonce = box.data();
    randombytes_buf(pNonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(pNonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(strPassword.GetString()), nPlain, pNonce, key);
    sodium_memzero(key, sizeof key);

    std::vector<char> text(sodium_base64_ENCODED_LEN(box.size(), kBase64Variant));
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64Variant);
    strSealed = kSealedMarker;
    strSealed += text.data();
    return TRUE;
}

CString UnsealPassword(const CString& strStored)
{
    if (!IsSealedPassword(strStored))
        return strStored;

    const char* pText = strStored.GetString() + sizeof kSealedMarker - 1;
    size_t nText = strlen(pText);
    std::vector<unsigned char> box(nText);
    size_t nBox = 0;
    if (sodium_init() < 0 ||
        sodium_base642bin(box.data(), box.size(), pText, nText, nullptr, &nBox, nullptr, kBase64Variant) != 0 ||
        nBox < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return CString();

    // Reading never makes a key: without one nothing sealed can open anyway.
    unsigned char key[crypto_secretbox_KEYBYTES];
    CString strError;
    if (!Keys().Get(false, key, strError))
        return CString();

    size_t nPlain = nBox - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    std::vector<unsigned char> plain(nPlain + 1);
    const unsigned char* pNonce = box.data();
    int rc = crypto_secretbox_open_easy(plain.data(), pNonce + crypto_secretbox_NONCEBYTES,
                                        nBox - crypto_secretbox_NONCEBYTES, pNonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0)
        return CString();
    CString strPassword(reinterpret_cast<const char*>(plain.data()), int(nPlain));
    sodium_memzero(plain.data(), plain.size());
    return strPassword;
}

} // namespace catalog_detail
