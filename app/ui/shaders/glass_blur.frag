#version 440
// A band's Gaussian: the level image is blurred once per change of the backdrop, so the glass
// reads finished texels. Each read is bilinear and stands for two neighbouring texels; offsets
// and weights come worked out, and every build reads a fixed number of them, so a software
// rasteriser runs no loop and no exp(). Every read is clamped to the band, whose edges are held.
// A build blurs one axis (two passes, x then y), or with BLUR_2D both at once: the same reads
// along x at each of the reads along y, which is the two passes in one render (a render costs a
// software rasteriser far more than the reads of a narrow blur).
#ifndef BLUR_READS
#define BLUR_READS 0
#endif
#ifndef BLUR_CENTER
#define BLUR_CENTER 1
#endif
#ifndef BLUR_2D
#define BLUR_2D 0
#endif
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 band;   // the band in the source: left, top, right, bottom (normalized), half a texel in
    vec2 texel;  // one texel along this pass's axis (normalized); along x with BLUR_2D
    vec2 origin; // the band's top-left corner (normalized)
    vec2 extent; // the band's size (normalized)
    float center; // weight of the read on the texel itself
    vec4 reads0; // two reads each side: offset in texels, weight; offset, weight
    vec4 reads1;
    vec4 reads2;
    vec4 reads3;
    vec4 reads4;
    vec4 reads5;
    vec2 texelY; // one texel along y (normalized), read with BLUR_2D only
};
layout(binding = 1) uniform sampler2D source;

vec4 at(vec2 uv)
{
    return textureLod(source, clamp(uv, band.xy, band.zw), 0.0);
}

// The reads of one axis around `uv`, each through F, stepping by `s`.
#define READ(F, s, offset, weight) + (F(uv + (s) * (offset)) + F(uv - (s) * (offset))) * (weight)
#if BLUR_CENTER
#define R_C(F) F(uv) * center
#else
#define R_C(F) vec4(0.0)
#endif
#if BLUR_READS > 0
#define R_0(F, s) READ(F, s, reads0.x, reads0.y)
#else
#define R_0(F, s)
#endif
#if BLUR_READS > 1
#define R_1(F, s) READ(F, s, reads0.z, reads0.w)
#else
#define R_1(F, s)
#endif
#if BLUR_READS > 2
#define R_2(F, s) READ(F, s, reads1.x, reads1.y)
#else
#define R_2(F, s)
#endif
#if BLUR_READS > 3
#define R_3(F, s) READ(F, s, reads1.z, reads1.w)
#else
#define R_3(F, s)
#endif
#if BLUR_READS > 4
#define R_4(F, s) READ(F, s, reads2.x, reads2.y)
#else
#define R_4(F, s)
#endif
#if BLUR_READS > 5
#define R_5(F, s) READ(F, s, reads2.z, reads2.w)
#else
#define R_5(F, s)
#endif
#if BLUR_READS > 6
#define R_6(F, s) READ(F, s, reads3.x, reads3.y)
#else
#define R_6(F, s)
#endif
#if BLUR_READS > 7
#define R_7(F, s) READ(F, s, reads3.z, reads3.w)
#else
#define R_7(F, s)
#endif
#if BLUR_READS > 8
#define R_8(F, s) READ(F, s, reads4.x, reads4.y)
#else
#define R_8(F, s)
#endif
#if BLUR_READS > 9
#define R_9(F, s) READ(F, s, reads4.z, reads4.w)
#else
#define R_9(F, s)
#endif
#if BLUR_READS > 10
#define R_10(F, s) READ(F, s, reads5.x, reads5.y)
#else
#define R_10(F, s)
#endif
#if BLUR_READS > 11
#define R_11(F, s) READ(F, s, reads5.z, reads5.w)
#else
#define R_11(F, s)
#endif
#define ALONG(F, s) (R_C(F) R_0(F, s) R_1(F, s) R_2(F, s) R_3(F, s) R_4(F, s) R_5(F, s) \
    R_6(F, s) R_7(F, s) R_8(F, s) R_9(F, s) R_10(F, s) R_11(F, s))

vec4 acrossAt(vec2 uv)
{
    return ALONG(at, texel);
}

void main()
{
    vec2 uv = origin + qt_TexCoord0 * extent;
#if BLUR_2D
    fragColor = ALONG(acrossAt, texelY);
#else
    fragColor = acrossAt(uv);
#endif
}
