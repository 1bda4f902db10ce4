/* The plug-in interface: what a plug-in shared library and the framework exchange.
   Plain C, so that a plug-in written in C or C++ includes this header and nothing else. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version that the framework speaks. A plug-in registers the version it was
   written for; the framework refuses a plug-in that needs a newer one. */
#define REAL_PLUGIN_INTERFACE_VERSION 9

typedef int REALboolean;

/* Any function. Services and plug-in methods travel as this and are cast to their own type. */
typedef void (*REALproc)(void);

/* Encodings of a framework string. */
#define REAL_ENCODING_NONE 0u /* raw bytes, no text encoding attached */
#define REAL_ENCODING_UTF8 1u

/* A framework string. Its fields are read directly: `bytes` holds `length` bytes (NULs may be
   among them) followed by one NUL byte that `length` does not count.

   Ownership:
   - A string passed to a plug-in method as an argument is lent for the call: read it, never
     release it, never keep it after the method returns.
   - A string made by "REALBuildString" belongs to the plug-in. Returning it as a method's result
     hands it over to the framework, which releases it. Any other built string goes back through
     "REALReleaseString".
   - "RuntimeMsgBox" only reads its string; the caller still owns it.
   - A method whose result is a string may return NULL for the empty string. */
typedef struct REALstringData {
    const char* bytes;
    size_t length;
    uint32_t encoding;
} REALstringData;
typedef REALstringData* REALstring;

/* A framework object (here a FolderItem), lent for the call; reached only through services. */
typedef struct REALobjectStruct* REALobject;

/* How the framework calls a method: a class extension's method receives the object it is called
   on first, then the declared parameters in order. Declared types map to C types as follows:
   FolderItem -> REALobject, string -> REALstring, boolean -> REALboolean; no result -> void. */
typedef struct REALmethodDefinition {
    REALproc function;
    REALproc setterFunction; /* NULL: only properties have setters */
    const char* declaration; /* e.g. "Show()" or "Name() as string" */
    uint32_t flags;          /* 0 */
} REALmethodDefinition;

/* A class extension: methods added to an existing framework class. */
typedef struct REALclassDefinition {
    uint32_t version;      /* REAL_PLUGIN_INTERFACE_VERSION */
    const char* name;      /* the framework class, e.g. "FolderItem" */
    const char* superName; /* NULL for an extension */
    const REALmethodDefinition* methods;
    uint32_t methodCount;
} REALclassDefinition;

/* Registrations are copied: the records may go away after the call, but the functions they name
   must stay, which they do, since the framework never unloads a plug-in. */

/* Gives the framework service of that name, NULL when there is none. */
typedef REALproc (*REALresolver)(const char* serviceName);

/* The services, by name. */
/* "RegisterPluginVersion" */
typedef void (*REALRegisterPluginVersionProc)(int32_t version);
/* "PluginRegisterClassExtension" */
typedef void (*REALRegisterClassExtensionProc)(const REALclassDefinition* definition);
/* "PluginRegisterMethod": a global method */
typedef void (*REALRegisterMethodProc)(const REALmethodDefinition* definition);
/* "REALFSRefFromFolderItem": writes the item's absolute path and a NUL into `path`. False, with
   path[0] set to NUL, when the item does not exist or the path and its NUL do not fit in
   `capacity` bytes. */
typedef REALboolean (*REALFSRefFromFolderItemProc)(REALobject item, char* path, size_t capacity);
/* "REALBuildString": a new string of those bytes, with no encoding */
typedef REALstring (*REALBuildStringProc)(const char* bytes, size_t length);
/* "REALSetStringEncoding" */
typedef void (*REALSetStringEncodingProc)(REALstring text, uint32_t encoding);
/* "REALReleaseString" */
typedef void (*REALReleaseStringProc)(REALstring text);
/* "RuntimeMsgBox": a modal message box */
typedef void (*REALMessageBoxProc)(REALstring text);
/* "RevealInFileManager": shows the item at that absolute path selected in the file manager */
typedef REALboolean (*REALRevealInFileManagerProc)(const char* path);

#if defined(__GNUC__)
#define REAL_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define REAL_PLUGIN_EXPORT
#endif

/* The plug-in's entry, called once when the framework loads it, before any of its methods. */
typedef void (*REALPluginMainProc)(REALresolver resolver);
REAL_PLUGIN_EXPORT void REALPluginMain(REALresolver resolver);

#ifdef __cplusplus
}
#endif
