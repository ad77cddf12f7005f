/* expat's configuration for the browser build, as Debian 12's configure
 * writes it for the library (lib/), with the browser's random source. */
#ifndef EXPAT_CONFIG_H
#define EXPAT_CONFIG_H 1

/* WebAssembly is little-endian. */
#define BYTEORDER 1234

/* The hash salt comes from getrandom (getrandom.c beside this). */
#define HAVE_GETRANDOM 1

#define HAVE_STDINT_H 1
#define HAVE_STDLIB_H 1
#define HAVE_STRING_H 1
#define HAVE_UNISTD_H 1

#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_NS 1

#endif
