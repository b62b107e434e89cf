#version 440
// The source drawn only inside a pill (a rounded rectangle whose radius is half its height), its
// outline softened over one pixel.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 pillSize;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec2 p = qt_TexCoord0 * pillSize;
    float r = min(pillSize.x, pillSize.y) * 0.5;
    // Signed distance to the outline: negative inside.
    vec2 q = abs(p - pillSize * 0.5) - (pillSize * 0.5 - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float inside = clamp(0.5 - d, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * inside * qt_Opacity;
}
