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
 *
 * Structs the host fills begin with their size: set it to sizeof the struct as this header
 * declares it, so that a later library, whose struct has more fields at its end, reads only
 * the fields this host knows.
 */

#include <stddef.h>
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
    TINDARO_ERROR_START_FAILED = 7,
    /* The deployment settings are missing (none given and TINDARO_SETTINGS names no file) or
     * wrong; the log line names the key. Nothing was started. */
    TINDARO_ERROR_INVALID_SETTINGS = 8,
    /* The initial route is not one the module has, or its argument is not one the route
     * takes; the log line says which. Nothing was started. */
    TINDARO_ERROR_INVALID_ROUTE = 9,
    /* A struct's size field is smaller than the first version of that struct. */
    TINDARO_ERROR_INVALID_SIZE = 10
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

/* The device's answer about reading the contacts. */
typedef enum tindaro_contacts_permission {
    TINDARO_CONTACTS_GRANTED = 0,
    /* Not granted yet; asking may show the system's prompt. */
    TINDARO_CONTACTS_DENIED = 1,
    /* Refused for good: only the app's settings page can grant it now. */
    TINDARO_CONTACTS_PERMANENTLY_DENIED = 2,
    /* The device does not let this app have it (parental controls, no address book). */
    TINDARO_CONTACTS_RESTRICTED = 3
} tindaro_contacts_permission;

/* One entry of the address book, as the host hands it to tindaro_answer_contacts_list:
 * `display_name` and the `phone_count` texts of `phone_numbers` (as stored on the phone). */
typedef struct tindaro_contact {
    const char* display_name;
    const char* const* phone_numbers;
    size_t phone_count;
} tindaro_contact;

/* A request of the module to the device's address book, on the application's thread. The host
 * answers it exactly once, now or later, from any thread, with the tindaro_answer_contacts_*
 * function its kind names; the answer reaches the module on the application's thread. Request
 * ids are the address book's own, not call ids. */
typedef void (*tindaro_contacts_callback)(void* user_data, uint64_t request_id);

/* The device's address book (Android's ContactsContract and runtime permission, iOS's Contacts
 * framework). Copied by tindaro_start; every callback is required. */
typedef struct tindaro_address_book {
    /* sizeof(tindaro_address_book). */
    size_t size;
    /* Handed back to every callback as is. */
    void* user_data;
    /* Answer with tindaro_answer_contacts_permission. */
    tindaro_contacts_callback permission_status;
    /* Ask the user (the system prompt); answer with the permission afterwards. */
    tindaro_contacts_callback request_permission;
    /* Android's "should show request permission rationale" (always 0 on iOS); answer with
     * tindaro_answer_contacts_flag. */
    tindaro_contacts_callback should_show_rationale;
    /* Open the system settings page of the app; answer with tindaro_answer_contacts_flag, 1 when
     * it opened. */
    tindaro_contacts_callback open_app_settings;
    /* Every contact, in the address book's order (none without the permission); answer with
     * tindaro_answer_contacts_list. */
    tindaro_contacts_callback list_contacts;
} tindaro_address_book;

typedef struct tindaro_start_options {
    /* sizeof(tindaro_start_options); TINDARO_START_OPTIONS_INIT sets it. */
    size_t size;
    /* Required. */
    tindaro_call_callback on_call;
    /* Optional (null: not told). */
    tindaro_closed_callback on_closed;
    /* Handed back to both callbacks as is. */
    void* user_data;
    /* Language and country joined by an underscore ("vi_VN"); null gives "vi_VN". */
    const char* locale_name;
    tindaro_os os;
    /* The deployment settings as JSON text (servers, service keys, map tiles, host-call
     * time-out; see docs/embedding.md). Null: the file named by the environment variable
     * TINDARO_SETTINGS; without either, tindaro_start gives TINDARO_ERROR_INVALID_SETTINGS. */
    const char* settings_json;
    /* The device's contacts, copied. Null: a device whose contacts the module may not read. */
    const tindaro_address_book* address_book;
    /* The screen the module opens first, by route name ("/booking?order_id=..."). Null: the
     * home screen ("/"). Back on it hands control back to the host. */
    const char* initial_route;
    /* The initial route's argument as JSON text. Null: none. */
    const char* initial_route_argument_json;
} tindaro_start_options;

/* Options with their size set and everything else zero (null, TINDARO_OS_OTHER). */
#define TINDARO_START_OPTIONS_INIT \
    { sizeof(tindaro_start_options), 0, 0, 0, 0, TINDARO_OS_OTHER, 0, 0, 0, 0 }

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
 * with tindaro_free. Call it on the application's thread. The settings and the initial route
 * are checked first: TINDARO_ERROR_INVALID_SETTINGS or TINDARO_ERROR_INVALID_ROUTE start
 * nothing. */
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

/* Answers the address-book request `request_id` (permission_status, request_permission). */
TINDARO_C_EXPORT tindaro_result tindaro_answer_contacts_permission(
    tindaro_module* module, uint64_t request_id, tindaro_contacts_permission permission);
/* Answers the address-book request `request_id` (should_show_rationale, open_app_settings)
 * with yes (non-zero) or no (0). */
TINDARO_C_EXPORT tindaro_result tindaro_answer_contacts_flag(tindaro_module* module,
                                                             uint64_t request_id, int yes);
/* Answers the address-book request `request_id` (list_contacts) with `count` contacts (`contacts`
 * may be null when `count` is 0). The texts are borrowed for the call. A contact whose name or
 * number is null or not UTF-8 is left out and the result is TINDARO_ERROR_INVALID_TEXT; the
 * others are delivered. */
TINDARO_C_EXPORT tindaro_result tindaro_answer_contacts_list(tindaro_module* module,
                                                             uint64_t request_id,
                                                             const tindaro_contact* contacts,
                                                             size_t count);
/* The tindaro_answer_contacts_* functions give TINDARO_ERROR_UNKNOWN_CALL for an id never given,
 * already answered or of another kind, and TINDARO_ERROR_CLOSED after close. */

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
