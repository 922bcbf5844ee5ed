/*
 * Response-curve engine: magnitude responses in dB of EQ biquads and
 * crossover filters on a frequency axis, and their sum.
 *
 * Plain C interface on an opaque handle. Every function that returns int32_t
 * gives 0 on success and -1 on failure; a failing call leaves the handle as
 * it was. A handle must be used by one thread at a time.
 */
#ifndef RESPCURVE_API_H
#define RESPCURVE_API_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(RESPCURVE_BUILDING_LIBRARY)
#    define RESPCURVE_API __declspec(dllexport)
#  else
#    define RESPCURVE_API __declspec(dllimport)
#  endif
#elif defined(RESPCURVE_BUILDING_LIBRARY)
#  define RESPCURVE_API __attribute__((visibility("default")))
#else
#  define RESPCURVE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RespCurveHandle RespCurveHandle;

/* Null when an argument is out of range (node_count < 0, point_count < 2,
 * sample_rate <= 0) or memory runs out. axis_mode 0 is logarithmic, any
 * other value linear; the axis starts as 10 Hz to 20000 Hz. */
RESPCURVE_API RespCurveHandle* effectRespCurv_create(int node_count, int point_count,
                                                     int sample_rate, int axis_mode);
/* A null handle is ignored. */
RESPCURVE_API void effectRespCurv_destroy(RespCurveHandle* handle);

RESPCURVE_API int32_t effectRespCurv_add_bqf(RespCurveHandle* handle, int node);
RESPCURVE_API int32_t effectRespCurv_add_xover(RespCurveHandle* handle, int node);

/* Rebuilds the axis over [low_hz, high_hz] and recomputes every node set so
 * far. On a logarithmic axis both ends must be above 0. */
RESPCURVE_API int32_t effectRespCurv_set_xZone(RespCurveHandle* handle, float low_hz, float high_hz);

RESPCURVE_API int32_t effectRespCurv_set_bqf(RespCurveHandle* handle, int node, int enable,
                                             int filter_type, float gain_db, float q, float freq_hz);
/* pass_kind 0 low-pass, 1 high-pass; slope 0-7 is 6 to 48 dB/oct;
 * alignment 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley, 3-6 further
 * alignments, 7 pass-through. */
RESPCURVE_API int32_t effectRespCurv_set_xover(RespCurveHandle* handle, int node, int enable,
                                               int pass_kind, int alignment, float freq_hz, int slope);
RESPCURVE_API int32_t effectRespCurv_set_bqf_enable(RespCurveHandle* handle, int node, int enable);
RESPCURVE_API int32_t effectRespCurv_set_xover_enable(RespCurveHandle* handle, int node, int enable);
RESPCURVE_API int32_t effectRespCurv_set_eq_enable(RespCurveHandle* handle, int enable);

/* Each destination receives point_count floats. */
RESPCURVE_API int32_t effectRespCurv_get_axisX(RespCurveHandle* handle, float* destination);
RESPCURVE_API int32_t effectRespCurv_get_line(RespCurveHandle* handle, float* destination);
RESPCURVE_API int32_t effectRespCurv_get_nodeline(RespCurveHandle* handle, int node, float* destination);

/* Replaces the axis by count (= point_count) frequencies in Hz; responses
 * follow the new axis when their node is set again. */
RESPCURVE_API int32_t effectRespCurv_update_freqs(RespCurveHandle* handle, const float* freqs_hz, int count);

/* Kept for callers of the interface: ignores its arguments and returns 0. */
RESPCURVE_API int32_t effectRespCurv_ChangeViewMode(RespCurveHandle* handle, int view_mode);

#ifdef __cplusplus
}
#endif

#endif /* RESPCURVE_API_H */
