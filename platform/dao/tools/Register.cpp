// ostrel-dao-register: writes (or with --unregister removes) the
// database-access engine's registration that the program looks for at
// start-up. scripts/run runs it after each build; it prints what it wrote.
#include "dao/Dao.h"

#include "base/Registry.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--unregister") == 0) {
        LONG status = AfxDaoUnregisterEngine();
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            fprintf(stderr, "ostrel-dao-register: the registration could not be removed (error %ld).\n", long(status));
            return 1;
        }
        printf("The database-access engine is no longer registered.\n");
        return 0;
    }
    if (argc > 1) {
        fprintf(stderr, "usage: ostrel-dao-register [--unregister]\n");
        return 2;
    }
    LONG status = AfxDaoRegisterEngine(nullptr);
    if (status != ERROR_SUCCESS) {
        fprintf(stderr, "ostrel-dao-register: the registration could not be written (error %ld).\n", long(status));
        return 1;
    }
    printf("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines: Version = %s, Layer = %s\n",
           AfxDaoRegisteredVersion().GetString(), AfxDaoLibraryPath().GetString());
    return 0;
}
