// The exported C functions: null-handle checks, then the handle's own work.
#include "RespCurveApi.h"

#include "RespCurveHandle.h"

namespace {

// This is the same failure code the handle's methods return, so a null handle reads like any other
// refused call.
constexpr int32_t kFailure = -1;

} // namespace

extern "C" {

// The argument checks happen inside create. A null result means bad counts, a bad sample rate or
// no memory.
RespCurveHandle* effectRespCurv_create(int node_count, int point_count, int sample_rate, int axis_mode)
{
    return RespCurveHandle::create(node_count, point_count, sample_rate, axis_mode);
}

void effectRespCurv_destroy(RespCurveHandle* handle)
{
    // Deleting null does nothing, so destroy accepts a null handle. Any other pointer must come
    // from create and cannot be used afterwards.
    delete handle;
}

int32_t effectRespCurv_add_bqf(RespCurveHandle* handle, int node)
{
    return handle ? handle->add_bqf(node) : kFailure;
}

int32_t effectRespCurv_add_xover(RespCurveHandle* handle, int node)
{
    return handle ? handle->add_xover(node) : kFailure;
}

int32_t effectRespCurv_set_xZone(RespCurveHandle* handle, float low_hz, float high_hz)
{
    return handle ? handle->set_x_zone(low_hz, high_hz) : kFailure;
}

int32_t effectRespCurv_set_bqf(RespCurveHandle* handle, int node, int enable, int filter_type, float gain_db,
                               float q, float freq_hz)
{
    return handle ? handle->set_bqf(node, enable, filter_type, gain_db, q, freq_hz) : kFailure;
}

int32_t effectRespCurv_set_xover(RespCurveHandle* handle, int node, int enable, int pass_kind, int alignment,
                                 float freq_hz, int slope)
{
    return handle ? handle->set_xover(node, enable, pass_kind, alignment, freq_hz, slope) : kFailure;
}

int32_t effectRespCurv_set_bqf_enable(RespCurveHandle* handle, int node, int enable)
{
    return handle ? handle->set_bqf_enable(node, enable) : kFailure;
}

int32_t effectRespCurv_set_xover_enable(RespCurveHandle* handle, int node, int enable)
{
    return handle ? handle->set_xover_enable(node, enable) : kFailure;
}

int32_t effectRespCurv_set_eq_enable(RespCurveHandle* handle, int enable)
{
    return handle ? handle->set_eq_enable(enable) : kFailure;
}

int32_t effectRespCurv_get_axisX(RespCurveHandle* handle, float* destination)
{
    // destination must hold the handle's point count of floats, because the call has no length to
    // check against.
    return handle ? handle->get_axis_x(destination) : kFailure;
}

int32_t effectRespCurv_get_line(RespCurveHandle* handle, float* destination)
{
    return handle ? handle->get_line(destination) : kFailure;
}

int32_t effectRespCurv_get_nodeline(RespCurveHandle* handle, int node, float* destination)
{
    return handle ? handle->get_node_line(node, destination) : kFailure;
}

int32_t effectRespCurv_update_freqs(RespCurveHandle* handle, const float* freqs_hz, int count)
{
    // Only the axis and its circle points change here. Node responses keep their values until a
    // node is set again.
    return handle ? handle->update_freqs(freqs_hz, count) : kFailure;
}

int32_t effectRespCurv_ChangeViewMode(RespCurveHandle* handle, int view_mode)
{
    (void)handle;
    (void)view_mode;
    // Accepts any handle, null included, and any mode, and reports success.
    return 0;
}

} // extern "C"
