/* A host in C: the module in its own window, the host methods answered from a small table.
 * It runs until the module asks for its configuration, answers it, waits for the module's
 * next call (proof that the answer arrived), and closes the module. */

#include <tindaro/tindaro_c.h>

#include <stdio.h>
#include <string.h>

struct answer {
    const char* method;
    /* JSON text; null: "not implemented". */
    const char* value_json;
};

static const struct answer answers[] = {
    {"setConfig", "{\"env\": \"stg\", \"token\": \"example-token\", \"language\": \"en\"}"},
    {"createOrderDeeplink", "null"},
    {"getPickup", "null"},
    {"getCurrentLocation", "null"},
    {"validatePhoneNumber", "true"},
    {"trackEvent", "null"},
};

struct host {
    tindaro_module* module;
    int configured;
    int done;
};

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
    } else if (host->configured && !host->done) {
        /* Start-up went on past the configuration: close and leave. Closing from inside a
         * call is allowed; the module goes on a later turn of the event loop. */
        host->done = 1;
        result = tindaro_close(host->module);
        printf("module closed by the host: %s\n", tindaro_result_name(result));
        tindaro_app_quit(result == TINDARO_OK ? 0 : 1);
    }
}

static void on_closed(void* user_data) {
    (void)user_data;
    fprintf(stderr, "the module closed itself\n");
    tindaro_app_quit(1);
}

int main(int argc, char** argv) {
    struct host host = {NULL, 0, 0};
    tindaro_start_options options;
    tindaro_result result;
    int code;

    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("Tindaro %s\n", tindaro_version());
    result = tindaro_app_create(&argc, argv);
    if (result != TINDARO_OK) {
        fprintf(stderr, "no application: %s\n", tindaro_result_name(result));
        return 1;
    }
    memset(&options, 0, sizeof options);
    options.on_call = on_call;
    options.on_closed = on_closed;
    options.user_data = &host;
    options.locale_name = "en_US";
    options.os = TINDARO_OS_OTHER;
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
