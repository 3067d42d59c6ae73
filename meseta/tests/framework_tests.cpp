// The framework: vector and matrix maths, the scene object, the driver's
// single instance and the system helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IVideoDriver.h"
#include "Matrix.h"
#include "Object.h"
#include "System.h"
#include "Vector3.h"

using namespace TORVESK;
using MATH::Matrix;
using MATH::Vector3;

namespace {

// Compares component by component with EXPECT, so one call reports each component that is off and
// the test goes on.
void expectVector(const Vector3& v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

} // namespace

TEST(Vector3Test, ArithmeticCrossAndDot)
{
    Vector3 a(1, 2, 3), b(4, 5, 6);
    expectVector(a + b, 5, 7, 9);
    expectVector(b - a, 3, 3, 3);
    // Between two vectors * is the cross product, here (-3, 6, -3); with a float it scales, as in
    // the next check.
    expectVector(a * b, 2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4);
    expectVector(a * 2.0f, 2, 4, 6);
    EXPECT_FLOAT_EQ(a % b, 32.0f);
    Vector3 c = a;
    c += b;
    expectVector(c, 5, 7, 9);
    c -= b;
    expectVector(c, 1, 2, 3);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
}

TEST(Vector3Test, ZeroLengthAndZeroDivisorLeaveTheVector)
{
    Vector3 zero;
    zero.Normalize();
    expectVector(zero, 0, 0, 0);
    expectVector(Vector3(1, -2, 3) / 0.0f, 1, -2, 3);
    expectVector(Vector3(2, 4, 6) / 2.0f, 1, 2, 3);
    // Length 5, so the components become 3/5 and 4/5.
    Vector3 v(0, 3, 4);
    v.Normalize();
    expectVector(v, 0, 0.6f, 0.8f);
}

TEST(MatrixTest, DefaultIsIdentityAndRowsNameTheSameStorage)
{
    Matrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f);
    // The translation sits in the fourth row, so _41 and m[3][0] are one float, as are _43 and
    // m[3][2].
    m.Translate(1, 2, 3);
    EXPECT_EQ(m._41, 1.0f);
    EXPECT_EQ(m.PositionY, 2.0f);
    EXPECT_EQ(m.m[3][2], 3.0f);
    expectVector(m.GetPosition(), 1, 2, 3);
    // Axis vectors lie in columns, unlike the position: forward fills the third one, _13, _23 and
    // _33.
    m.SetForwardVector(Vector3(7, 8, 9));
    EXPECT_EQ(m._13, 7.0f);
    EXPECT_EQ(m._23, 8.0f);
    EXPECT_EQ(m._33, 9.0f);
}

TEST(MatrixTest, RotationsByAxis)
{
    Matrix z;
    z.RotateZ(90);
    EXPECT_NEAR(z._11, 0, 1e-6);
    EXPECT_NEAR(z._12, 1, 1e-6);
    EXPECT_NEAR(z._21, -1, 1e-6);
    // A point is a row vector multiplied from the left, so (1, 0, 0) picks out the first row, (0,
    // 1, 0): a quarter turn takes x to y.
    Vector3 p(1, 0, 0);
    z.TransformPoint(p);
    expectVector(p, 0, 1, 0);

    Matrix x;
    x.RotateX(90);
    expectVector(Vector3(0, 1, 0) * x, 0, 0, 1);
    Matrix y;
    y.RotateY(90);
    expectVector(Vector3(0, 0, 1) * y, 1, 0, 0);

    // About an axis of any length: the same as RotateZ.
    Matrix a;
    // The axis has length 2; without scaling it to 1 the matrix would not match RotateZ.
    a.Rotate(90, Vector3(0, 0, 2));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], z.m[r][c], 1e-6);
}

TEST(MatrixTest, PointsTakeTheFourthRowDirectionsDoNot)
{
    Matrix m;
    m.Translate(10, 20, 30);
    Vector3 p(1, 2, 3);
    m.TransformPoint(p);
    expectVector(p, 11, 22, 33);
    // A direction gets only the upper 3 x 3 part, so the translation leaves it alone, whichever
    // side the matrix stands on.
    expectVector(Vector3(1, 2, 3) * m, 1, 2, 3);
    expectVector(m * Vector3(1, 2, 3), 1, 2, 3);
}

TEST(MatrixTest, ProductTransposeAndElementwise)
{
    Matrix t, r;
    t.Translate(1, 0, 0);
    r.RotateZ(90);
    // Row vectors: first rotate, then translate.
    Matrix rt = r * t;
    // The turn takes (1, 0, 0) to (0, 1, 0) and the move then gives (1, 1, 0). In the other order
    // the point would move to (2, 0, 0) and turn to (0, 2, 0).
    Vector3 p(1, 0, 0);
    rt.TransformPoint(p);
    expectVector(p, 1, 1, 0);
    Matrix u = rt;
    u *= Matrix();
    EXPECT_EQ(u._42, rt._42);

    Matrix s;
    s.Scale(Vector3(2, 3, 4));
    EXPECT_EQ(s._11, 2);
    EXPECT_EQ(s._22, 3);
    EXPECT_EQ(s._33, 4);
    // Sum, difference and scaling work element by element: 4 + 4 = 8, 8 - 4 = 4 and 3 * 0.5 = 1.5.
    Matrix sum = s + s;
    EXPECT_EQ(sum._33, 8);
    EXPECT_EQ((sum - s)._33, 4);
    EXPECT_EQ((s * 0.5f)._22, 1.5f);

    // Transposing carries the translation's x from the fourth row to the fourth column.
    t.Transpose();
    EXPECT_EQ(t._14, 1.0f);
    EXPECT_EQ(t._41, 0.0f);
}

TEST(ObjectTest, NameIsCutToSixtyThreeCharactersAndNullIgnored)
{
    Object o("nave");
    EXPECT_STREQ(o.GetName(), "nave");
    o.SetName(nullptr);
    EXPECT_STREQ(o.GetName(), "nave");
    std::string largo(100, 'x');
    o.SetName(largo.c_str());
    EXPECT_EQ(std::string(o.GetName()), std::string(63, 'x'));
    // The copy must carry the name already cut, not the 100 characters given.
    Object copia(o);
    EXPECT_EQ(std::string(copia.GetName()), std::string(63, 'x'));
    EXPECT_EQ(o.Update(16.0f), 0);
}

TEST(ObjectTest, MotionAndAxes)
{
    Object o;
    o.SetPosition(Vector3(1, 2, 3));
    o.Forward(2);       // forward axis of the identity: (0, 0, 1)
    expectVector(o.GetPosition(), 1, 2, 5);
    o.Strafe(-1);       // strafe axis: (1, 0, 0)
    expectVector(o.GetPosition(), 0, 2, 5);
    expectVector(o.GetLookAtVector(), 0, 2, 6);
    expectVector(o.GetWorldMatrix().GetPosition(), 0, 2, 5);

    o.SetPosition(Vector3());
    // The forward vector has length 5 on purpose: the matrix must hold it scaled to 1.
    o.SetOrientation(Vector3(0, 0, -5), Vector3(0, 1, 0));
    expectVector(o.GetLocalMatrix().GetForwardVector(), 0, 0, -1);
    // strafe = forward x up = (0, 0, -1) x (0, 1, 0) = (1, 0, 0)
    expectVector(o.GetLocalMatrix().GetStrafeVector(), 1, 0, 0);
    expectVector(o.GetLocalMatrix().GetUpVector(), 0, 1, 0);

    Object y;
    y.Yaw(90);
    // Forward is read from the third column, so the sign is the reverse of the RotateY test above,
    // where (0, 0, 1) * y reads the third row and gives (1, 0, 0).
    expectVector(y.GetLocalMatrix().GetForwardVector(), -1, 0, 0);
    Object p;
    p.Pitch(90);
    Object r;
    r.Roll(90);
    EXPECT_NEAR(p.GetLocalMatrix()._23, 1, 1e-6);
    EXPECT_NEAR(r.GetLocalMatrix()._12, 1, 1e-6);
}

// Needs a process in which no driver exists yet, and releases its own at the end so that later
// tests find none. While a driver exists, CreateInstance returns it whatever type or handedness is
// asked for; with none, eDirectX9 gives null.
TEST(VideoDriverTest, OneDriverPerProcess)
{
    ASSERT_EQ(IVideoDriver::GetVideoDriver(), nullptr);
    EXPECT_EQ(IVideoDriver::CreateInstance(eDirectX9, eRightHanded), nullptr);
    IVideoDriver* a = IVideoDriver::CreateInstance(eOpenGL, eRightHanded);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetVideoDriverType(), eOpenGL);
    EXPECT_EQ(IVideoDriver::CreateInstance(eOpenGL, eLeftHanded), a);
    EXPECT_EQ(IVideoDriver::CreateInstance(eDirectX9, eRightHanded), a);
    EXPECT_EQ(IVideoDriver::GetVideoDriver(), a);
    EXPECT_EQ(IVideoDriver::Release(nullptr), -1);
    EXPECT_EQ(IVideoDriver::Release(a), 0);
    // Released, it is forgotten: no freed driver is handed out.
    EXPECT_EQ(IVideoDriver::GetVideoDriver(), nullptr);
}

TEST(SystemTest, MillisecondsStartAtZeroAndMessagesGoToStandardError)
{
    // The clock starts at the first call in the process, so this expects that nothing has called
    // GetMilliseconds before.
    EXPECT_EQ(System::GetMilliseconds(), 0u);
    testing::internal::CaptureStderr();
    System::ShowError(0); // shows nothing
    // The box's title and text on one line, with one colon between them
    // whether or not the title ends in one.
    System::ShowMessage("Error al cargar el fichero: ", "pondra2.3ds", true);
    System::ShowMessage("Aviso", "texto", false);
    // The title loses its colon and the box puts one back, so an empty text leaves "Error: ". Null
    // title and text count as empty, which leaves just ": ".
    System::ShowMessage("Error:", "", true);
    System::ShowMessage(nullptr, nullptr, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error al cargar el fichero: pondra2.3ds\nAviso: texto\nError: \n: \n");
}
