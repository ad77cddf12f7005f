/* getrandom for expat's hash salt in the browser build: emscripten's libc
 * has getentropy (the Web Crypto API in a browser, Node's crypto in Node)
 * but no getrandom. Without it expat would salt its hash tables with the
 * clock and an address, which a hostile file can guess. */
#include <stddef.h>
#include <errno.h>
#include <sys/random.h>

ssize_t getrandom(void *buffer, size_t length, unsigned flags)
{
    (void)flags;
    /* getentropy gives at most 256 bytes a call. */
    unsigned char *out = buffer;
    size_t done = 0;
    while (done < length) {
        const size_t part = length - done < 256 ? length - done : 256;
        if (getentropy(out + done, part) != 0) {
            errno = EIO;
            return done > 0 ? (ssize_t)done : -1;
        }
        done += part;
    }
    return (ssize_t)done;
}
