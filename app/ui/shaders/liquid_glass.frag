#version 440
// One glass pane: the captured backdrop, refracted near the edge, then saturation, brightness,
// halo, veil, tint, tone, sheen, glow, rim light, edge shade and rim shine. The host blurs the
// captures before the pane reads them, so a pixel reads the backdrop once. The pane's 281
// floats follow the matrix and opacity as 71 vec4s (the last three unused).
// The same program is also built without the goo outline (GLASS_NO_GOO), without the rim
// shine (GLASS_NO_SHINE) and without the extras (GLASS_NO_EXTRAS: halo, spread, dispersion,
// warp and glow) for panes that have none of them: a software rasteriser runs both sides of a
// branch, so code a pane never needs still costs it on every pixel.

layout(location = 0) in vec2 vPos;
layout(location = 1) in float vCoverage;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 u[71];
};
layout(binding = 1) uniform sampler2D capture;

#define F(i) u[(i) / 4][(i) - ((i) / 4) * 4]

float G(int i)
{
    vec4 v = u[i / 4];
    int c = i - (i / 4) * 4;
    return c == 0 ? v.x : (c == 1 ? v.y : (c == 2 ? v.z : v.w));
}

float roundedBox(vec2 q, vec2 halfSize, float r)
{
    vec2 d = abs(q) - halfSize + vec2(r);
    return length(max(d, vec2(0.0))) + min(max(d.x, d.y), 0.0) - r;
}

float cornerOf(vec2 q)
{
    if (q.x < 0.0)
        return q.y < 0.0 ? F(33) : F(36);
    return q.y < 0.0 ? F(34) : F(35);
}

float smoothUnion(float a, float b, float k)
{
    if (k <= 0.0)
        return min(a, b);
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}

#ifndef GLASS_NO_GOO
// Signed distance to the goo outline (negative inside), from the pane's top-left corner.
float gooDistance(vec2 p)
{
    float count = min(F(237), 6.0);
    float d = 1e6;
    for (int i = 0; i < 6; ++i) {
        if (float(i) >= count)
            break;
        vec2 centre = vec2(G(213 + 4 * i), G(214 + 4 * i));
        vec2 h = abs(vec2(G(215 + 4 * i), G(216 + 4 * i)));
        float pill = roundedBox(p - centre, h, min(h.x, h.y));
        float joint = i > 0 ? G(237 + i) : 0.0;
        d = i == 0 ? pill : smoothUnion(d, pill, max(joint, F(243)));
    }
    return d;
}
#endif

// The rounded outline's distance and, in `grad`, its outward direction: exact for a rounded
// box, so the edge costs one evaluation instead of five.
float boxDistance(vec2 p, vec2 halfSize, out vec2 grad)
{
    vec2 q = p - halfSize;
    float r = min(cornerOf(q), min(halfSize.x, halfSize.y));
    vec2 d = abs(q) - halfSize + vec2(r);
    vec2 s = vec2(q.x < 0.0 ? -1.0 : 1.0, q.y < 0.0 ? -1.0 : 1.0);
    vec2 out_ = max(d, vec2(0.0));
    float len = length(out_);
    if (len > 1e-5)
        grad = out_ / len * s;
    else
        grad = d.x > d.y ? vec2(s.x, 0.0) : vec2(0.0, s.y);
    return len + min(max(d.x, d.y), 0.0) - r;
}

vec4 readCapture(vec2 texel, vec4 clampRect)
{
    return textureLod(capture, clamp(texel, clampRect.xy, clampRect.zw) / vec2(F(0), F(1)), 0.0);
}

vec3 optics(vec3 c)
{
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return mix(vec3(luma), c, F(86)) * F(87);
}

#ifndef GLASS_NO_SHINE
// The rim shine's light along the edge: the turns from the top middle (0) to the side (pi/2).
float shineAlong(float angle)
{
    float light = G(181);
    for (int i = 1; i < 8; ++i) {
        float a0 = G(172 + i), a1 = G(173 + i);
        if (angle >= a0) {
            float t = a1 > a0 ? clamp((angle - a0) / (a1 - a0), 0.0, 1.0) : 1.0;
            light = mix(G(180 + i), G(181 + i), t);
        }
    }
    return light;
}

float shineDepth(float depth)
{
    for (int i = 0; i < 12; ++i) {
        if (depth < G(189 + i))
            return G(201 + i);
    }
    return 0.0;
}
#endif

void main()
{
    vec2 size = vec2(F(29), F(30));
    vec2 off = vPos + vec2(F(2), F(3));
    vec2 centre = size * 0.5;
    float pixel = max(F(14), 1e-3);
    vec2 grad = vec2(0.0);
    float sd;
#ifndef GLASS_NO_GOO
    bool goo = F(108) > 1.5;
    if (goo) {
        sd = gooDistance(off);
        // The edge's direction matters only within the bezel and the rim.
        if (-sd < max(F(31), F(93)) + 1.0) {
            vec2 e = vec2(0.5, 0.0);
            grad = vec2(gooDistance(off + e.xy) - gooDistance(off - e.xy),
                        gooDistance(off + e.yx) - gooDistance(off - e.yx));
            grad = length(grad) > 1e-5 ? normalize(grad) : vec2(0.0);
        }
    } else {
        sd = boxDistance(off, centre, grad);
    }
#else
    sd = boxDistance(off, centre, grad);
#endif
    float depth = max(-sd, 0.0);

    // Refraction bends the backdrop inwards across the bezel; warp magnifies the middle.
    float bezel = max(F(31), 1.0);
    vec2 disp = vec2(0.0);
    if (depth < bezel) {
        float t = 1.0 - depth / bezel;
        disp = -grad * F(85) * 0.16 * t * t;
    }
#ifndef GLASS_NO_EXTRAS
    if (F(102) != 0.0) {
        float reach = max(max(centre.x, centre.y), 1.0);
        disp -= (off - centre) / reach * F(102) * 0.5;
    }
#endif

    vec2 origin = vec2(F(6), F(7));
    vec2 perTexel = vec2(F(8), F(9));
    vec4 clampRect = vec4(F(10), F(11), F(12), F(13));
    vec2 at = (off + disp - origin) / perTexel;
    vec4 base = readCapture(at, clampRect);
#ifndef GLASS_NO_EXTRAS
    // The lens presets' spread softens a little beyond the capture's own blur.
    if (F(103) > 0.0) {
        vec2 d = vec2(F(103) * 0.5) / perTexel;
        base = (base + readCapture(at + vec2(d.x, d.y), clampRect) +
                readCapture(at + vec2(-d.x, d.y), clampRect) +
                readCapture(at + vec2(d.x, -d.y), clampRect) +
                readCapture(at - d, clampRect)) * 0.2;
    }
    if (F(94) > 0.0) {
        // Colour fringes along the bend.
        vec2 fringe = disp * F(94) * 8.0 / perTexel;
        base.r = readCapture(at + fringe, clampRect).r;
        base.b = readCapture(at - fringe, clampRect).b;
    }
#endif
    vec3 col = optics(base.rgb);

#ifndef GLASS_NO_EXTRAS
    if (F(24) > 0.0) {
        vec2 haloAt = (off + disp - vec2(F(16), F(17))) / vec2(F(18), F(19));
        vec4 halo = readCapture(haloAt, vec4(F(20), F(21), F(22), F(23)));
        col = mix(col, optics(halo.rgb), F(24));
    }
#endif
    col = mix(col, vec3(F(25), F(26), F(27)), F(28));
    col = mix(col, vec3(F(88), F(89), F(90)), F(91));
    col += vec3(F(98) * 0.05);

    float y = off.y / max(size.y, 1.0);
    if (F(104) != 0.0)
        col += vec3(F(104) * 0.5 * (1.0 - smoothstep(0.0, max(F(106), 0.01), y)) * F(105));

#ifndef GLASS_NO_EXTRAS
    if (F(97) > 0.0) {
        float g = length(off - vec2(F(95), F(96))) / max(F(99), 1.0);
        float edgeGlow = mix(1.0, 1.0 - smoothstep(0.0, 6.0, depth), F(100));
        col += vec3(F(97) * exp(-g * g * 2.0) * edgeGlow);
    }
#endif

    // Rim light and edge shade live in the outer few units; deeper pixels skip both.
    float rimWidth = max(F(93), 0.5);
    if (depth < max(rimWidth, 1.5)) {
        float facing = clamp(dot(-grad, vec2(0.5144958, 0.8574929)) * 0.5 + 0.5, 0.0, 1.0);
        float rim = F(92) * (1.0 - smoothstep(0.0, rimWidth, depth)) * mix(0.4, 1.0, facing);
        col = mix(col, vec3(1.0), clamp(rim, 0.0, 1.0));
        float shade = mix(F(101), F(107), clamp(y, 0.0, 1.0));
        col *= 1.0 - shade * 0.35 * (1.0 - smoothstep(0.0, 1.5, depth));
    }

    // The shine lies within its deepest band (slot 200, 0 without a rim): most pixels skip it.
#ifndef GLASS_NO_SHINE
    if (depth < F(200)) {
        vec2 q = abs(off - centre);
        float angle = atan(q.x, q.y);
        col += vec3(shineAlong(angle) * shineDepth(depth));
    }
#endif

    float alpha = vCoverage * qt_Opacity;
#ifndef GLASS_NO_GOO
    if (goo)
        alpha *= clamp(0.5 - sd / pixel, 0.0, 1.0);
#endif
    fragColor = vec4(clamp(col, 0.0, 1.0) * alpha, alpha);
}
