#version 440

layout(location = 0) in vec4 qt_VertexPosition;
layout(location = 1) in float coverage;

layout(location = 0) out vec2 vPos;
layout(location = 1) out float vCoverage;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 u[71];
};

void main()
{
    vPos = qt_VertexPosition.xy;
    vCoverage = coverage;
    gl_Position = qt_Matrix * qt_VertexPosition;
}
