/* Loads the engine the way outside software does: by its file name, through
 * the dynamic loader, and calls it through the public header's types. Built
 * as C, so the header must stay plain C. */
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "RespCurveApi.h"

#define POINTS 256
#define NODES 3

typedef RespCurveHandle* (*create_fn)(int, int, int, int);
typedef void (*destroy_fn)(RespCurveHandle*);
typedef int32_t (*node_fn)(RespCurveHandle*, int);
typedef int32_t (*zone_fn)(RespCurveHandle*, float, float);
typedef int32_t (*bqf_fn)(RespCurveHandle*, int, int, int, float, float, float);
typedef int32_t (*xover_fn)(RespCurveHandle*, int, int, int, int, float, int);
typedef int32_t (*node_enable_fn)(RespCurveHandle*, int, int);
typedef int32_t (*enable_fn)(RespCurveHandle*, int);
typedef int32_t (*points_fn)(RespCurveHandle*, float*);
typedef int32_t (*node_points_fn)(RespCurveHandle*, int, float*);
typedef int32_t (*freqs_fn)(RespCurveHandle*, const float*, int);
typedef int32_t (*view_fn)(RespCurveHandle*, int);

static int failures = 0;

static void check(int condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

/* ISO C has no cast from an object pointer to a function pointer: the
 * address is copied into the function pointer instead, as POSIX allows. */
static void load_symbol(void* library, const char* name, void* function_pointer, size_t size)
{
    void* address = dlsym(library, name);
    check(address != NULL && size == sizeof address, name);
    if (address != NULL && size == sizeof address) {
        memcpy(function_pointer, &address, sizeof address);
    }
}

/* The pointer types above must match the header's prototypes. Taking the
 * function's address inside sizeof compares the types without making the
 * program refer to the library's symbols. */
#define SAME_TYPE(pointer, function) ((void)sizeof(1 ? (pointer) : &(function)))

#define LOAD(variable, function) \
    (SAME_TYPE(variable, function), load_symbol(library, #function, &(variable), sizeof(variable)))

int main(void)
{
    static float axis[POINTS];
    static float line[POINTS];
    static float node_line[POINTS];
    void* library = dlopen("librespcurve.so", RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "FAIL: dlopen: %s\n", dlerror());
        return 1;
    }

    create_fn create = NULL;
    destroy_fn destroy = NULL;
    node_fn add_bqf = NULL;
    node_fn add_xover = NULL;
    zone_fn set_xzone = NULL;
    bqf_fn set_bqf = NULL;
    xover_fn set_xover = NULL;
    node_enable_fn set_bqf_enable = NULL;
    node_enable_fn set_xover_enable = NULL;
    enable_fn set_eq_enable = NULL;
    points_fn get_axis = NULL;
    points_fn get_line = NULL;
    node_points_fn get_nodeline = NULL;
    freqs_fn update_freqs = NULL;
    view_fn change_view_mode = NULL;

    LOAD(create, effectRespCurv_create);
    LOAD(destroy, effectRespCurv_destroy);
    LOAD(add_bqf, effectRespCurv_add_bqf);
    LOAD(add_xover, effectRespCurv_add_xover);
    LOAD(set_xzone, effectRespCurv_set_xZone);
    LOAD(set_bqf, effectRespCurv_set_bqf);
    LOAD(set_xover, effectRespCurv_set_xover);
    LOAD(set_bqf_enable, effectRespCurv_set_bqf_enable);
    LOAD(set_xover_enable, effectRespCurv_set_xover_enable);
    LOAD(set_eq_enable, effectRespCurv_set_eq_enable);
    LOAD(get_axis, effectRespCurv_get_axisX);
    LOAD(get_line, effectRespCurv_get_line);
    LOAD(get_nodeline, effectRespCurv_get_nodeline);
    LOAD(update_freqs, effectRespCurv_update_freqs);
    LOAD(change_view_mode, effectRespCurv_ChangeViewMode);
    if (failures != 0) {
        return 1;
    }

    RespCurveHandle* h = create(NODES, POINTS, 96000, 0);
    check(h != NULL, "create");
    check(create(NODES, 1, 96000, 0) == NULL, "create refuses one point");
    check(add_bqf(h, 0) == 0 && add_xover(h, 1) == 0 && add_bqf(h, NODES) == -1, "add nodes");
    check(set_xzone(h, 20.0f, 20000.0f) == 0, "set_xZone");
    check(get_axis(h, axis) == 0 && axis[0] == 20.0f && axis[POINTS - 1] == 20000.0f, "axis range");

    /* A 1 kHz peak of +6 dB, read at exactly 1 kHz. */
    axis[POINTS / 2] = 1000.0f;
    check(update_freqs(h, axis, POINTS) == 0 && update_freqs(h, axis, POINTS - 1) == -1, "update_freqs");
    check(set_bqf(h, 0, 1, 9, 6.0f, 2.0f, 1000.0f) == 0, "set_bqf");
    check(get_nodeline(h, 0, node_line) == 0 && fabsf(node_line[POINTS / 2] - 6.0f) < 0.001f, "peak gain");

    /* A 24 dB/oct Linkwitz-Riley high-pass at 1 kHz: -6 dB there. */
    check(set_xover(h, 1, 1, 1, 2, 1000.0f, 3) == 0, "set_xover");
    check(get_nodeline(h, 1, node_line) == 0 && fabsf(node_line[POINTS / 2] + 6.02f) < 0.01f, "corner");

    check(get_line(h, line) == 0 && fabsf(line[POINTS / 2] - 6.0f + 6.02f) < 0.01f, "summed line");
    check(set_eq_enable(h, 0) == 0 && get_line(h, line) == 0 && line[POINTS / 2] == node_line[POINTS / 2],
          "eq disabled");
    check(set_xover_enable(h, 1, 0) == 0 && set_bqf_enable(h, 0, 0) == 0, "enables");
    check(set_xover_enable(h, 0, 0) == -1 && set_bqf_enable(h, 1, 0) == -1, "enables of the other kind");
    check(get_line(h, line) == 0 && line[0] == 0.0f && line[POINTS - 1] == 0.0f, "all disabled");
    check(change_view_mode(h, 1) == 0, "ChangeViewMode");
    check(set_bqf(NULL, 0, 1, 9, 6.0f, 2.0f, 1000.0f) == -1 && get_line(NULL, line) == -1, "null handle");
    destroy(h);
    destroy(NULL);

    check(dlclose(library) == 0, "dlclose");
    if (failures == 0) {
        printf("PASS\n");
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
