/*
 * Compiles the vertex and fragment sources with the ARB shader-object calls, fixes attribute
 * locations, and links them into one program. The first failure is reported as text in
 * BuiltProgram. Each failing step deletes the objects created so far before returning, and info
 * logs are read only to build that message.
 */
#include "render/ShaderProgramGl.h"

#include <GL/glew.h>

#include "render/Lighting.h"

namespace {

std::string infoLog(GLhandleARB object) {
    GLint length = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // The reported length counts the terminating NUL, so 1 or less means an empty log.
    if (length <= 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetInfoLogARB(object, length, &written, log.data());
    log.resize(static_cast<size_t>(written > 0 ? written : 0));
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) log.pop_back();
    return log;
}

GLhandleARB compile(GLenum type, const std::string& path, const std::string& source, std::string& error) {
    // readShaderFile gives an empty string for a file it cannot open, so this case also covers a
    // missing file.
    if (source.empty()) {
        error = path + ": missing or empty";
        return 0;
    }
    const GLhandleARB shader = glCreateShaderObjectARB(type);
    if (!shader) {
        error = path + ": cannot create a shader object";
        return 0;
    }
    const GLcharARB* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    glShaderSourceARB(shader, 1, &text, &length);
    glCompileShaderARB(shader);
    GLint compiled = 0;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) {
        error = path + " does not compile: " + infoLog(shader);
        glDeleteObjectARB(shader);
        return 0;
    }
    return shader;
}

}  // namespace

BuiltProgram buildProgram(const std::string& vertexPath, const std::string& vertexSource,
                          const std::string& fragmentPath, const std::string& fragmentSource, bool bindTangents) {
    BuiltProgram built;
    const GLhandleARB vertex = compile(GL_VERTEX_SHADER_ARB, vertexPath, vertexSource, built.error);
    if (!vertex) return built;
    const GLhandleARB fragment = compile(GL_FRAGMENT_SHADER_ARB, fragmentPath, fragmentSource, built.error);
    // The vertex shader is deleted here because the fragment failure leaves no program to own it.
    if (!fragment) {
        glDeleteObjectARB(vertex);
        return built;
    }
    const GLhandleARB program = glCreateProgramObjectARB();
    glAttachObjectARB(program, vertex);
    glAttachObjectARB(program, fragment);
    // Attribute locations take effect only at link time, so they are bound before
    // glLinkProgramARB.
    glBindAttribLocationARB(program, kSphereMapLocation, "sphereMapAttrib");
    if (bindTangents) {
        glBindAttribLocationARB(program, kTangent1Location, "tangent1Attrib");
        glBindAttribLocationARB(program, kTangent2Location, "tangent2Attrib");
    }
    glLinkProgramARB(program);
    // The shaders go with the program when it is deleted.
    glDeleteObjectARB(vertex);
    glDeleteObjectARB(fragment);
    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked) {
        built.error = "the lighting program does not link: " + infoLog(program);
        glDeleteObjectARB(program);
        return built;
    }
    glValidateProgramARB(program);
    built.program = program;
    return built;
}
