#include "Platform/SharedMemoryProbe.h"

#include <cerrno>
#include <csignal>
#include <sys/ipc.h>
#include <sys/shm.h>

bool IsSharedMemoryCreatorGone(const std::string& keyFilePath)
{
    const key_t key = ftok(keyFilePath.c_str(), 'Q'); // the project id Qt uses for its segments
    if (key == -1)
        return false;
    const int id = shmget(key, 0, 0);
    if (id == -1)
        return false;
    shmid_ds status{};
    if (shmctl(id, IPC_STAT, &status) != 0)
        return false;
    return ::kill(status.shm_cpid, 0) == -1 && errno == ESRCH;
}
