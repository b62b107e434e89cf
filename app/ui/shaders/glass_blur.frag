#version 440
// One axis of a band's Gaussian: the level image is blurred once per change of the backdrop, so
// the glass reads finished texels. Each read is bilinear and stands for two neighbouring texels;
// offsets and weights come worked out, and every build reads a fixed number of them, so a
// software rasteriser runs no loop and no exp(). Every read is clamped to the band, whose edges
// are held.
#ifndef BLUR_READS
#define BLUR_READS 0
#endif
#ifndef BLUR_CENTER
#define BLUR_CENTER 1
#endif
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 band;   // the band in the source: left, top, right, bottom (normalized), half a texel in
    vec2 texel;  // one texel along this pass's axis (normalized)
    vec2 origin; // the band's top-left corner (normalized)
    vec2 extent; // the band's size (normalized)
    float center; // weight of the read on the texel itself
    vec4 reads0; // two reads each side: offset in texels, weight; offset, weight
    vec4 reads1;
    vec4 reads2;
    vec4 reads3;
    vec4 reads4;
    vec4 reads5;
};
layout(binding = 1) uniform sampler2D source;

vec4 at(vec2 uv)
{
    return textureLod(source, clamp(uv, band.xy, band.zw), 0.0);
}

#define READ(offset, weight) sum += (at(uv + texel * (offset)) + at(uv - texel * (offset))) * (weight)

void main()
{
    vec2 uv = origin + qt_TexCoord0 * extent;
#if BLUR_CENTER
    vec4 sum = at(uv) * center;
#else
    vec4 sum = vec4(0.0);
#endif
#if BLUR_READS > 0
    READ(reads0.x, reads0.y);
#endif
#if BLUR_READS > 1
    READ(reads0.z, reads0.w);
#endif
#if BLUR_READS > 2
    READ(reads1.x, reads1.y);
#endif
#if BLUR_READS > 3
    READ(reads1.z, reads1.w);
#endif
#if BLUR_READS > 4
    READ(reads2.x, reads2.y);
#endif
#if BLUR_READS > 5
    READ(reads2.z, reads2.w);
#endif
#if BLUR_READS > 6
    READ(reads3.x, reads3.y);
#endif
#if BLUR_READS > 7
    READ(reads3.z, reads3.w);
#endif
#if BLUR_READS > 8
    READ(reads4.x, reads4.y);
#endif
#if BLUR_READS > 9
    READ(reads4.z, reads4.w);
#endif
#if BLUR_READS > 10
    READ(reads5.x, reads5.y);
#endif
#if BLUR_READS > 11
    READ(reads5.z, reads5.w);
#endif
    fragColor = sum;
}
