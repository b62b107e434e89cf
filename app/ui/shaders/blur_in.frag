#version 440
// One-pass Gaussian of the layer a piece is drawn into, for the search's blur-in: 7 × 7 taps
// spread over about two sigmas each way.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 texel;
    float sigma;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    float s = max(sigma, 0.0001);
    float step = s * 0.66;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            vec2 d = vec2(float(x), float(y)) * step;
            float w = exp(-dot(d, d) / (2.0 * s * s));
            sum += texture(source, qt_TexCoord0 + d * texel) * w;
            total += w;
        }
    }
    fragColor = sum / total * qt_Opacity;
}
