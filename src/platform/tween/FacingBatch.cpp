#include "platform/tween/FacingBatch.h"

#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace sf {
namespace {

using Lanes = float __attribute__((vector_size(16)));
using Mask = int __attribute__((vector_size(16)));

Lanes Load(const float* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

Mask LoadMask(const int* from) {
    Mask m;
    std::memcpy(&m, from, sizeof m);
    return m;
}

Lanes Splat(float value) {
    return Lanes{value, value, value, value};
}

// `a` where `mask` is all ones, `b` where it is 0.
Lanes Select(Mask mask, Lanes a, Lanes b) {
    return reinterpret_cast<Lanes>((mask & reinterpret_cast<Mask>(a)) | (~mask & reinterpret_cast<Mask>(b)));
}

// Correctly rounded in every lane, as std::sqrt is for one float.
Lanes Sqrt(Lanes v) {
#if defined(__SSE__)
    return reinterpret_cast<Lanes>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#elif defined(__wasm_simd128__)
    return reinterpret_cast<Lanes>(wasm_f32x4_sqrt(reinterpret_cast<v128_t>(v)));
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

}  // namespace

// Each half-angle rotation comes from the half-way vector between forward and the direction
// (q ~ (1 + cos, sin) for a turn about one axis), so a facing costs no trigonometric calls.
glm::quat FacingBatch::Facing(const glm::vec3& d, AxisLock locks) {
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw: (cos, sin) of half the turn from +z to (d.x, d.z), up to a common factor.
    glm::vec2 yaw(1.0f, 0.0f);
    if (!HasAxis(locks, AxisLock::Y) && horizontal > 0.0f) {
        yaw = horizontal + d.z > 0.0f ? glm::vec2(horizontal + d.z, d.x) : glm::vec2(0.0f, 1.0f);
    }
    // Pitch: positive pitch looks down.
    glm::vec2 pitch(1.0f, 0.0f);
    if (!HasAxis(locks, AxisLock::X)) {
        pitch = glm::vec2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) + horizontal, -d.y);
    }
    // qy * qx with qy = (cos, 0, sin, 0) and qx = (cos, sin, 0, 0), written out, then normalised.
    const glm::quat q(yaw.x * pitch.x, yaw.x * pitch.y, yaw.y * pitch.x, -yaw.y * pitch.y);
    const float inverseNorm = 1.0f / std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return glm::quat(q.w * inverseNorm, q.x * inverseNorm, q.y * inverseNorm, q.z * inverseNorm);
}

void FacingBatch::Solve() {
    // Lanes past the last queued facing face forward: they are solved and never read.
    for (size_t i = size_; i < kCapacity && i % 4 != 0; ++i) {
        x_[i] = 0.0f;
        y_[i] = 0.0f;
        z_[i] = 1.0f;
        yawLocked_[i] = 0;
        pitchLocked_[i] = 0;
    }
    const Lanes zero = Splat(0.0f);
    const Lanes one = Splat(1.0f);
    for (size_t first = 0; first < size_; first += 4) {
        const Lanes x = Load(x_ + first);
        const Lanes y = Load(y_ + first);
        const Lanes z = Load(z_ + first);
        const Lanes horizontal = Sqrt(x * x + z * z);
        const Lanes ahead = horizontal + z;
        const Mask turns = ~LoadMask(yawLocked_ + first) & (horizontal > zero);
        const Lanes yawCos = Select(turns, Select(ahead > zero, ahead, zero), one);
        const Lanes yawSin = Select(turns, Select(ahead > zero, x, one), zero);
        const Mask pitches = ~LoadMask(pitchLocked_ + first);
        const Lanes pitchCos = Select(pitches, Sqrt(x * x + y * y + z * z) + horizontal, one);
        const Lanes pitchSin = Select(pitches, -y, zero);
        const Lanes w = yawCos * pitchCos;
        const Lanes qx = yawCos * pitchSin;
        const Lanes qy = yawSin * pitchCos;
        const Lanes qz = -yawSin * pitchSin;
        const Lanes inverseNorm = one / Sqrt(w * w + qx * qx + qy * qy + qz * qz);
        const Lanes fw = w * inverseNorm;
        const Lanes fx = qx * inverseNorm;
        const Lanes fy = qy * inverseNorm;
        const Lanes fz = qz * inverseNorm;
        for (size_t lane = 0; lane < 4 && first + lane < size_; ++lane) {
            facings_[first + lane] = glm::quat(fw[lane], fx[lane], fy[lane], fz[lane]);
        }
    }
}

}  // namespace sf
