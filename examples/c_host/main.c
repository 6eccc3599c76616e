/* A host in C: the module in its own window, the host methods answered from a small table, the
 * deployment settings built for the platform whose address the first argument gives, and a
 * small address book.
 *
 *   c_host PLATFORM_URL            answers the configuration, waits for the module's next call
 *                                  (proof that the answer arrived), and closes the module;
 *   c_host PLATFORM_URL contacts   opens the for-other-person screen, which asks the address
 *                                  book, and closes the module once the contacts are handed
 *                                  over. */

#include <tindaro/tindaro_c.h>

#include <stdio.h>
#include <string.h>

struct answer {
    const char* method;
    /* JSON text; null: "not implemented". */
    const char* value_json;
};

static const struct answer answers[] = {
    {"setConfig",
     "{\"env\": \"stg\", \"token\": \"dev-access-token-1\", \"user_id\": \"0901234567\", "
     "\"language\": \"en\"}"},
    {"createOrderDeeplink", "null"},
    {"getPickup", "null"},
    {"getCurrentLocation", "null"},
    {"validatePhoneNumber", "true"},
    {"trackEvent", "null"},
};

/* The device's contacts, as the phone's address book would list them. */
static const char* const mai_phones[] = {"090 123 4567"};
static const char* const tuan_phones[] = {"+84 91 234 5678", "028 3822 1234"};
static const tindaro_contact contacts[] = {
    {"Nguyễn Thị Mai", mai_phones, 1},
    {"Trần Minh Tuấn", tuan_phones, 2},
    {"Bác sĩ Hạnh", NULL, 0},
};

struct host {
    tindaro_module* module;
    int configured;
    int done;
};

static void close_module(struct host* host) {
    tindaro_result result;
    if (host->done) {
        return;
    }
    /* Closing from inside a call is allowed; the module goes on a later turn of the event
     * loop. */
    host->done = 1;
    result = tindaro_close(host->module);
    printf("module closed by the host: %s\n", tindaro_result_name(result));
    tindaro_app_quit(result == TINDARO_OK ? 0 : 1);
}

static const char* answer_for(const char* method, int* known) {
    size_t i;
    for (i = 0; i < sizeof answers / sizeof answers[0]; ++i) {
        if (strcmp(answers[i].method, method) == 0) {
            *known = 1;
            return answers[i].value_json;
        }
    }
    *known = 0;
    return NULL;
}

static int opens_contacts = 0;

static void on_call(void* user_data, uint64_t call_id, const char* method,
                    const char* argument_json) {
    struct host* host = user_data;
    int known = 0;
    const char* value = answer_for(method, &known);
    tindaro_result result;
    printf("module calls %s %s\n", method, argument_json);
    result = known ? tindaro_answer(host->module, call_id, value)
                   : tindaro_answer_not_implemented(host->module, call_id);
    if (result != TINDARO_OK) {
        fprintf(stderr, "answer refused: %s\n", tindaro_result_name(result));
        tindaro_app_quit(1);
        return;
    }
    if (strcmp(method, "setConfig") == 0) {
        host->configured = 1;
    } else if (host->configured && !opens_contacts) {
        /* Start-up went on past the configuration: close and leave. */
        close_module(host);
    }
}

static void on_closed(void* user_data) {
    (void)user_data;
    fprintf(stderr, "the module closed itself\n");
    tindaro_app_quit(1);
}

/* The address book: the permission is granted, the settings page opens, and the contacts
 * above are listed. Each request is answered at once here; a phone would answer when the
 * system does. */
static void answer_permission(void* user_data, uint64_t request_id) {
    struct host* host = user_data;
    printf("address book: permission asked\n");
    tindaro_answer_contacts_permission(host->module, request_id, TINDARO_CONTACTS_GRANTED);
}

static void answer_no(void* user_data, uint64_t request_id) {
    struct host* host = user_data;
    tindaro_answer_contacts_flag(host->module, request_id, 0);
}

static void answer_settings_opened(void* user_data, uint64_t request_id) {
    struct host* host = user_data;
    printf("address book: the app's settings page opened\n");
    tindaro_answer_contacts_flag(host->module, request_id, 1);
}

static void answer_contacts(void* user_data, uint64_t request_id) {
    struct host* host = user_data;
    const size_t count = sizeof contacts / sizeof contacts[0];
    const tindaro_result result =
        tindaro_answer_contacts_list(host->module, request_id, contacts, count);
    printf("address book: %u contacts handed over: %s\n", (unsigned)count,
           tindaro_result_name(result));
    if (opens_contacts) {
        close_module(host);
    }
}

/* The deployment settings for a platform at `base`: every environment on it, with the paths
 * the stand-in platform serves and its development keys. */
static int write_settings(char* settings, size_t size, const char* base) {
    char environment[1024];
    int written = snprintf(environment, sizeof environment,
                           "{\"apiBaseUrl\": \"%s\", \"geoBaseUrl\": \"%s/stg\", "
                           "\"googlePlacesBaseUrl\": \"%s/places\", \"placesBaseUrl\": "
                           "\"%s/places\", \"etaUrl\": \"%s/staging/api/v1/ride_hailing_eta\"}",
                           base, base, base, base, base);
    if (written < 0 || (size_t)written >= sizeof environment) {
        return 0;
    }
    written = snprintf(settings, size,
                       "{\"environments\": {\"prod\": %s, \"uat\": %s, \"stg\": %s}, "
                       "\"placesApiKey\": \"TindaroDevPlacesKey0000000000001\", "
                       "\"geoApiKey\": \"TindaroDevGeoKey0000000000000001\", "
                       "\"mapTileUrl\": \"%s/tiles/{z}/{x}/{y}.png\"}",
                       environment, environment, environment, base);
    return written > 0 && (size_t)written < size;
}

int main(int argc, char** argv) {
    struct host host = {NULL, 0, 0};
    tindaro_start_options options = TINDARO_START_OPTIONS_INIT;
    tindaro_address_book book;
    char settings[4096];
    tindaro_result result;
    int code;

    setvbuf(stdout, NULL, _IOLBF, 0);
    if (argc < 2 || !write_settings(settings, sizeof settings, argv[1])) {
        fprintf(stderr, "usage: c_host PLATFORM_URL [contacts]\n");
        return 2;
    }
    opens_contacts = argc > 2 && strcmp(argv[2], "contacts") == 0;
    printf("Tindaro %s\n", tindaro_version());
    result = tindaro_app_create(&argc, argv);
    if (result != TINDARO_OK) {
        fprintf(stderr, "no application: %s\n", tindaro_result_name(result));
        return 1;
    }
    memset(&book, 0, sizeof book);
    book.size = sizeof book;
    book.user_data = &host;
    book.permission_status = answer_permission;
    book.request_permission = answer_permission;
    book.should_show_rationale = answer_no;
    book.open_app_settings = answer_settings_opened;
    book.list_contacts = answer_contacts;

    options.on_call = on_call;
    options.on_closed = on_closed;
    options.user_data = &host;
    options.locale_name = "en_US";
    options.os = TINDARO_OS_OTHER;
    options.settings_json = settings;
    options.address_book = &book;
    if (opens_contacts) {
        options.initial_route = "/for-other-booking";
    }
    result = tindaro_start(&options, &host.module);
    if (result != TINDARO_OK) {
        fprintf(stderr, "the module did not start: %s\n", tindaro_result_name(result));
        tindaro_app_destroy();
        return 1;
    }
    code = tindaro_app_exec();
    tindaro_free(host.module);
    tindaro_app_destroy();
    return code;
}
