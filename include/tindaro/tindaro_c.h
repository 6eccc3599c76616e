#ifndef TINDARO_C_H
#define TINDARO_C_H

/* The ride-booking module for hosts written in C, or bridged from Java/Kotlin (JNI) or Swift.
 *
 * No C++ type or exception crosses this interface. Every function returns at once; the
 * module works on the thread that runs the Qt application (see tindaro_app_create), and
 * calls the host's callbacks on that thread only.
 *
 * Strings: every string given to a function is UTF-8, NUL-terminated, borrowed for the
 * length of the call (the module copies what it keeps). Every string the module hands to a
 * callback is valid only during the callback (copy it to keep it). Strings returned by
 * functions (tindaro_version, tindaro_result_name) are static and never freed.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define TINDARO_C_EXPORT __declspec(dllexport)
#else
#define TINDARO_C_EXPORT __attribute__((visibility("default")))
#endif

/* Results of the functions below. */
typedef enum tindaro_result {
    TINDARO_OK = 0,
    /* A required pointer was null. */
    TINDARO_ERROR_NULL_ARGUMENT = 1,
    /* A string is not valid UTF-8, or a value is not JSON text. */
    TINDARO_ERROR_INVALID_TEXT = 2,
    /* No call with that id is waiting: unknown, already answered, or dropped. */
    TINDARO_ERROR_UNKNOWN_CALL = 3,
    /* The module is closed. */
    TINDARO_ERROR_CLOSED = 4,
    /* No Qt application runs, or it runs on another thread. */
    TINDARO_ERROR_NO_APPLICATION = 5,
    /* Another module already runs in this process. */
    TINDARO_ERROR_ALREADY_RUNNING = 6,
    /* The module could not start (the reason is logged). */
    TINDARO_ERROR_START_FAILED = 7
} tindaro_result;

/* The device the host runs on. */
typedef enum tindaro_os {
    TINDARO_OS_OTHER = 0,
    TINDARO_OS_ANDROID = 1,
    TINDARO_OS_IOS = 2
} tindaro_os;

/* A running (or closed) module. Opaque; owned by the host from tindaro_start until
 * tindaro_free. */
typedef struct tindaro_module tindaro_module;

/* A call of the module to its host. `method` and `argument_json` (the argument as JSON
 * text; "null" for none) are valid during the callback only. Answer it exactly once, now or
 * later, from any thread, with tindaro_answer, tindaro_answer_error or
 * tindaro_answer_not_implemented. */
typedef void (*tindaro_call_callback)(void* user_data, uint64_t call_id, const char* method,
                                      const char* argument_json);

/* The module handed control back; called once, on a later turn of the event loop. The
 * module is closed by then; the host frees it with tindaro_free (not inside the callback's
 * own module calls, but the callback itself may free it). */
typedef void (*tindaro_closed_callback)(void* user_data);

typedef struct tindaro_start_options {
    /* Required. */
    tindaro_call_callback on_call;
    /* Optional (null: not told). */
    tindaro_closed_callback on_closed;
    /* Handed back to both callbacks as is. */
    void* user_data;
    /* Language and country joined by an underscore ("vi_VN"); null gives "vi_VN". */
    const char* locale_name;
    tindaro_os os;
} tindaro_start_options;

/* "major.minor.patch"; static. */
TINDARO_C_EXPORT const char* tindaro_version(void);

/* A short English name of a result ("ok", "unknown call", ...); static. */
TINDARO_C_EXPORT const char* tindaro_result_name(tindaro_result result);

/* Creates the process's Qt GUI application when none exists yet, for hosts that have none.
 * `argc` and `argv` must outlive the application. */
TINDARO_C_EXPORT tindaro_result tindaro_app_create(int* argc, char** argv);
/* Runs the event loop until tindaro_app_quit; gives the exit code. */
TINDARO_C_EXPORT int tindaro_app_exec(void);
/* Ends tindaro_app_exec with `code`. */
TINDARO_C_EXPORT void tindaro_app_quit(int code);
/* Destroys the application tindaro_app_create made (after tindaro_app_exec returned and
 * every module was freed). */
TINDARO_C_EXPORT void tindaro_app_destroy(void);

/* Starts the module in its own window. On TINDARO_OK, *module is set; the host frees it
 * with tindaro_free. Call it on the application's thread. */
TINDARO_C_EXPORT tindaro_result tindaro_start(const tindaro_start_options* options,
                                              tindaro_module** module);

/* Answers call `call_id` with `value_json`, the value as JSON text (an object or list
 * reaches the module as its text; a string, number, boolean or null as that value). */
TINDARO_C_EXPORT tindaro_result tindaro_answer(tindaro_module* module, uint64_t call_id,
                                               const char* value_json);
/* Answers call `call_id` with a host error: `code` is required, `message` may be null. */
TINDARO_C_EXPORT tindaro_result tindaro_answer_error(tindaro_module* module, uint64_t call_id,
                                                     const char* code, const char* message);
/* Answers call `call_id` with "this host does not implement the method". */
TINDARO_C_EXPORT tindaro_result tindaro_answer_not_implemented(tindaro_module* module,
                                                               uint64_t call_id);

/* Closes the module (calls still waiting are dropped; on_closed is not called for it).
 * Closing a closed module gives TINDARO_ERROR_CLOSED and does nothing. Application's thread
 * only. */
TINDARO_C_EXPORT tindaro_result tindaro_close(tindaro_module* module);
/* 1 while the module runs, 0 once closed (or for null). */
TINDARO_C_EXPORT int tindaro_is_running(const tindaro_module* module);
/* Closes the module if it still runs and frees it; null is ignored. Application's thread
 * only; the handle is invalid afterwards. */
TINDARO_C_EXPORT void tindaro_free(tindaro_module* module);

#ifdef __cplusplus
}
#endif

#endif /* TINDARO_C_H */
