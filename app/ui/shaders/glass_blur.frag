#version 440
// One axis of a band's Gaussian: the level image is blurred once per change of the backdrop, so
// the glass reads finished texels. Neighbouring texels are paired into one bilinear read, and
// every read is clamped to the band, whose edges are held.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 band;   // the band in the source: left, top, right, bottom (normalized), half a texel in
    vec2 texel;  // one texel along this pass's axis (normalized)
    vec2 origin; // the band's top-left corner (normalized)
    vec2 extent; // the band's size (normalized)
    float sigma; // texels
};
layout(binding = 1) uniform sampler2D source;

vec4 at(vec2 uv)
{
    return textureLod(source, clamp(uv, band.xy, band.zw), 0.0);
}

void main()
{
    vec2 uv = origin + qt_TexCoord0 * extent;
    if (sigma <= 0.0) {
        fragColor = at(uv);
        return;
    }
    // Pairs of texels out to three sigmas; a very wide blur spaces its pairs further apart.
    int pairs = int(ceil(sigma * 1.5));
    float stride = 1.0;
    if (pairs > 12) {
        stride = float(pairs) / 12.0;
        pairs = 12;
    }
    float k = -0.5 / (sigma * sigma);
    vec4 sum = at(uv);
    float total = 1.0;
    for (int i = 0; i < pairs; ++i) {
        float a = (2.0 * float(i) + 1.0) * stride;
        float b = a + stride;
        float wa = exp(a * a * k);
        float wb = exp(b * b * k);
        float w = wa + wb;
        vec2 d = texel * ((a * wa + b * wb) / w);
        sum += (at(uv + d) + at(uv - d)) * w;
        total += 2.0 * w;
    }
    fragColor = sum / total;
}
