#include "viewer/Window.h"

#include <allegro5/allegro_image.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Room for the longest name, "graph-4294967295.png".
constexpr std::size_t kPictureNameSize = 32;

// Creates the first of graph-`number`.png, graph-`number + 1`.png, ... that does not exist
// yet and opens it for writing; `number` and `name` are left at that file. The file is
// created by this call or not at all, so nothing that exists is ever written over. Returns
// the descriptor, or -1 with errno set.
int CreateNewPicture(unsigned& number, char (&name)[kPictureNameSize]) {
    for (;;) {
        std::snprintf(name, sizeof name, "graph-%u.png", number);
        const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || number == UINT_MAX) {
            return fd;
        }
        ++number;
    }
}

void ClearWriteCause() {
    al_set_errno(0);
    errno = 0;
}

int WriteCause() {
    return al_get_errno() != 0 ? al_get_errno() : errno;
}

} // namespace

void ViewerWindow::SavePicture() {
    char name[kPictureNameSize];
    const int fd = CreateNewPicture(nextPictureNumber, name);
    if (fd < 0) {
        std::printf("Could not save picture %s: %s\n", name, std::strerror(errno));
        std::fflush(stdout);
        return;
    }
    ALLEGRO_FILE* file = al_fopen_fd(fd, "wb");
    if (!file) {
        close(fd);
    }
    // The image add-on tells only that it failed; the write that failed leaves its cause
    // (a full disk, a file-size limit) in Allegro's errno or the system's.
    ClearWriteCause();
    ALLEGRO_BITMAP* picture = al_get_backbuffer(display);
    const bool written = file && al_save_bitmap_f(file, ".png", picture);
    int cause = written ? 0 : WriteCause();
    // The image writer leaves the picture locked when a write fails under it, and a locked
    // picture can be saved no more.
    if (al_is_bitmap_locked(picture)) {
        al_unlock_bitmap(picture);
    }
    // Closing flushes the last bytes; a disk that is full says so only then.
    const bool closed = file && al_fclose(file);
    if (cause == 0 && !closed) {
        cause = WriteCause();
    }
    if (!written || !closed) {
        // A picture cut short is no picture: nothing is left under its name.
        unlink(name);
        if (cause != 0) {
            std::printf("Could not save picture %s: %s\n", name, std::strerror(cause));
        } else {
            std::printf("Could not save picture %s: the image could not be written\n", name);
        }
        std::fflush(stdout);
        return;
    }
    ++nextPictureNumber;
    std::printf("Saved picture %s\n", name);
    std::fflush(stdout);
}
